// The page's address is anyone's link: its saved values play for that visit only and never reach
// the player's saved progress, and a value it cannot take is shown on the page, not ignored.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { freshBrowserEachTest, openGame, pollUntil, snapshot } from './browser.mjs';

const DIR = 'kaede-soft/puzzle-battle/';
// The values the result screen saves (the title may add others in memory as it starts).
const savedValues = (p) => ({ playerLevel: p.playerLevel, nowExp: p.nowExp, expLevel: p.expLevel, coin: p.coin });
const entries = (page) =>
  page.evaluate((prefix) => Object.fromEntries(Object.keys(localStorage).filter((k) => k.startsWith(prefix))
    .sort().map((k) => [k.slice(prefix.length), localStorage.getItem(k)])), DIR);

describe('saved values in the page address', () => {
  const browser = freshBrowserEachTest();

  test('a link with ?progress= plays on a copy for the visit and leaves the saved progress as it was', async () => {
    // Some saved progress of the player's own: the result screen saves as it starts.
    let page = await openGame(browser.context, { scene: 'ClearScene', quest: '1', ads: 'none' });
    await page.waitForFunction((prefix) => Object.keys(localStorage).some((k) => k.startsWith(prefix + 'progress.')),
                               DIR);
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

  test('a key that is not a saved value is shown on the page and nothing starts', async () => {
    for (const progress of ['foo=5', 'a/b=1', 'coin=2147483648']) {
      const page = await openGame(browser.context, { progress }, { allowError: true });
      const errors = await page.evaluate(() => window.__pb.errors);
      assert.equal(errors.length, 1, progress);
      assert.match(errors[0], /progress/);
      await page.locator('#error').waitFor({ state: 'visible' });
      const text = await page.locator('#error').innerText();
      assert.match(text, /エラー/);
      assert.match(text, progress === 'coin=2147483648' ? /coin takes a whole number/ : /not a saved key/, text);
      assert.equal(await page.evaluate(() => window.__pb.frames), 0, 'no frame was run');
      assert.deepEqual(await entries(page), {}, progress);
    }
  });
});
