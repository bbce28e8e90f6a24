// Saved progress in the browser's local storage, under the store's own rules: a save that the
// browser refuses is reported and never counted as done; a damaged entry is moved aside, not used.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  baseUrl, freshBrowserEachTest, openGame, openLottery, pollUntil, SAVE_DIR as DIR, snapshot, storedEntries as entries,
  tapObject, writeSavedProgress,
} from './browser.mjs';

describe('saved progress in the browser', () => {
  const browser = freshBrowserEachTest();

  test('a save that the browser refuses (full quota) is reported and never counted as done', async () => {
    // The refusal is switched on by the address's #full, so that a later load stores normally.
    await browser.context.addInitScript(() => {
      if (location.hash !== '#full') return;
      Storage.prototype.setItem = function () {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    // A draw of the lottery takes its coins and saves at once.
    const page = await openLottery(browser.context, { hash: 'full' });
    await tapObject(page, 'GachaButton');
    const { seen, snap } = await pollUntil(page, (s, seen) => seen.log.some((l) => /QuotaExceededError/.test(l)),
                                           { what: 'the failed save in the log' });
    const line = seen.log.find((l) => /QuotaExceededError/.test(l));
    assert.match(line, /progress store: could not save/);
    assert.ok(Object.keys(snap.progress).length > 0, 'the game keeps its values (pending)');
    assert.deepEqual(await entries(page), {}, 'nothing was stored');
    const frame = await page.evaluate(() => window.__pb.frame());
    await page.waitForTimeout(300);
    assert.ok((await page.evaluate(() => window.__pb.frame())) > frame, 'the game goes on');

    // A new load without the refusal starts from the defaults: the refused save was never there.
    await openGame(browser.context, { ads: 'none' }, { page });
    assert.deepEqual((await snapshot(page)).progress, {});
    assert.deepEqual(page.__pbErrors, []);
  });

  test('a damaged entry is moved aside and the game starts from the defaults', async () => {
    const page = await openGame(browser.context, { ads: 'none' });
    const damaged = 'kaede-soft progress\nversion 1\ngeneration 7\ncoin=999999\nchecksum 0000000000000000\n';
    await page.evaluate(([key, text]) => localStorage.setItem(key, text), [DIR + 'progress.0', damaged]);
    await page.reload();
    await page.waitForFunction(() => window.__pb && window.__pb.ready);
    const { seen, snap } = await pollUntil(page, (s, seen) => seen.log.some((l) => /damaged/.test(l)),
                                           { what: 'the damaged entry in the log' });
    assert.match(seen.log.find((l) => /damaged/.test(l)), /progress\.0 is damaged \(checksum mismatch.*kept it aside as .*progress\.0\.bad-1/);
    assert.deepEqual(snap.progress, {}, 'nothing of the damaged entry is used');
    assert.deepEqual(await entries(page), { 'progress.0.bad-1': damaged });
    assert.deepEqual(page.__pbErrors, []);
  });

  test('a damaged newest entry is reported and the other entry is played', async () => {
    // The player's save (level 2 with 10 points) and a newer entry beside it, damaged, both there
    // before the game first opens.
    const page = await browser.context.newPage();
    await page.goto(baseUrl + 'icons/icon-32.png');
    await writeSavedProgress(page, { playerLevel: 2, nowExp: 10, expLevel: 2, levelNumber: 2 });
    const saved = await entries(page);
    const damaged = 'kaede-soft progress\nversion 1\ngeneration 99\nnowExp=5000\nchecksum 0000000000000000\n';
    await page.evaluate(([key, text]) => localStorage.setItem(key, text), [DIR + 'progress.1', damaged]);
    await openGame(browser.context, { ads: 'none' }, { page });
    const { seen, snap } = await pollUntil(page, (s, seen) => seen.log.some((l) => /damaged/.test(l)),
                                           { what: 'the damaged entry in the log' });
    assert.match(seen.log.find((l) => /damaged/.test(l)), /progress\.1 is damaged/);
    assert.equal(snap.progress.nowExp, 10, 'the other entry is played');
    assert.equal(snap.progress.expLevel, 2);
    assert.equal((await entries(page))['progress.0'], saved['progress.0'], 'the good entry is untouched');
    assert.deepEqual(page.__pbErrors, []);
  });
});
