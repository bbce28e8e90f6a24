// The page's address is anyone's link: whatever it opens (a scene, a quest, a board, saved values)
// plays on a copy of the saved progress for that visit and never reaches the player's save, and a
// value it cannot take is shown on the page, not ignored.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  baseUrl, freshBrowserEachTest, openGame, pollUntil, snapshot, storedEntries as entries, writeSavedProgress,
} from './browser.mjs';

// The values the result screen saves (the title may add others in memory as it starts).
const savedValues = (p) => ({ playerLevel: p.playerLevel, nowExp: p.nowExp, expLevel: p.expLevel, coin: p.coin });
const BOARD = 'BGYKMB/GYKMBG/YKMBGY/KMBGYK/RRGRMB';

// Links of every kind, and what each writes into the progress as it opens, once it has.
const LINKS = [
  [{ scene: 'ClearScene', quest: '5' }, (p) => p.nowExp !== undefined && p.playerLevel !== undefined],
  [{ scene: 'gacha2Scene' }, (p) => p.gachaNum !== undefined],
  [{ scene: 'GachaScene' }, (p) => p.coin !== undefined],
  [{ quest: '2' }, () => true],
  [{ scene: 'PlayScene', quest: '1', board: BOARD }, () => true],
  [{ board: BOARD.replaceAll('/', ''), route: '30L' }, () => true],
  [{ progress: 'coin=5' }, (p) => p.coin === 5],
];

describe('saved values in the page address', () => {
  const browser = freshBrowserEachTest();

  test('a link of any kind plays on a copy: in a fresh profile nothing is saved', async () => {
    // Each link in turn in one profile: leaving a page saves what it holds, so the storage read as
    // the next one opens holds whatever the last one saved.
    let page;
    for (const [params, written] of [...LINKS, [{ scene: 'TitleScene' }, () => true]]) {
      const what = new URLSearchParams(params).toString();
      page = await openGame(browser.context, { ads: 'none', ...params }, { page });
      assert.deepEqual(await entries(page), {}, `nothing saved before ?${what} or as it opened`);
      const { seen } = await pollUntil(page, (s) => written(s.progress), { what: `the progress of ?${what}` });
      assert.ok(seen.log.some((l) => /this visit only/.test(l)), `?${what}: ${seen.log.join('\n')}`);
      assert.deepEqual(await entries(page), {}, `?${what} saved nothing`);
    }
    assert.deepEqual(page.__pbErrors, []);
  });

  test('a link with ?progress= plays on a copy for the visit and leaves the saved progress as it was', async () => {
    // Some saved progress of the player's own, written before the game first opens.
    let page = await browser.context.newPage();
    await page.goto(baseUrl + 'icons/icon-32.png');
    await writeSavedProgress(page, { playerLevel: 2, nowExp: 40, expLevel: 2, levelNumber: 2 });
    page = await openGame(browser.context, { ads: 'none' }, { page });
    const saved = (await snapshot(page)).progress;
    assert.equal(saved.playerLevel, 2);
    assert.equal(saved.coin, undefined);

    // The link's values over the saved ones. (Leaving the title saved what it had written, so the
    // player's entries are read once the link's page is open.)
    page = await openGame(browser.context, { ads: 'none', progress: 'coin=5,playerLevel=4' }, { page });
    const stored = await entries(page);
    assert.ok(Object.keys(stored).length > 0, 'the player has saved progress');
    const visit = (await snapshot(page)).progress;
    assert.deepEqual([visit.coin, visit.playerLevel], [5, 4]);
    assert.deepEqual([visit.nowExp, visit.expLevel], [saved.nowExp, saved.expLevel], 'the rest is the player\'s');
    assert.deepEqual(await entries(page), stored, 'nothing of the link was stored');

    // A visit whose result screen saves again keeps its save in memory too.
    page = await openGame(browser.context, { scene: 'ClearScene', quest: '1', ads: 'none', progress: 'coin=5' },
                          { page });
    const { seen } = await pollUntil(page, (s) => s.progress.nowExp !== saved.nowExp, { what: 'the visit\'s own save' });
    assert.ok(seen.log.some((l) => /this visit only/.test(l)), seen.log.join('\n'));
    await page.waitForTimeout(500);
    assert.deepEqual(await entries(page), stored, 'nothing of the visit was stored');

    page = await openGame(browser.context, { ads: 'none' }, { page });
    assert.deepEqual(savedValues((await snapshot(page)).progress), savedValues(saved), 'the saved coin and level are unchanged');
    assert.deepEqual(await entries(page), stored);
    assert.deepEqual(page.__pbErrors, []);
  });

  test('a key that is not a saved value, or a quest the game does not have, is shown on the page and nothing starts', async () => {
    const cases = [
      [{ progress: 'foo=5' }, /--progress: 'foo' is not a saved key/],
      [{ progress: 'a/b=1' }, /--progress: 'a\/b' is not a saved key/],
      [{ progress: 'coin=2147483648' }, /coin takes a whole number/],
      [{ scene: 'ClearScene', quest: '6' }, /--quest takes a quest number from 1 to 5/],
      [{ quest: '0' }, /--quest takes a quest number from 1 to 5/],
    ];
    for (const [params, says] of cases) {
      const what = new URLSearchParams(params).toString();
      const page = await openGame(browser.context, params, { allowError: true });
      const errors = await page.evaluate(() => window.__pb.errors);
      assert.equal(errors.length, 1, what);
      assert.match(errors[0], says);
      await page.locator('#error').waitFor({ state: 'visible' });
      const text = await page.locator('#error').innerText();
      assert.match(text, /エラー/);
      assert.match(text, says, text);
      assert.equal(await page.evaluate(() => window.__pb.frames), 0, 'no frame was run');
      assert.deepEqual(await entries(page), {}, what);
    }
  });
});
