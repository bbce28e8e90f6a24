// A content fault in the page ends the game with its message, as the desktop game does: the battle
// of a quest whose record is missing stops at its first frame and says which file it is.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { frameCount, freshBrowserEachTest, openGame } from './browser.mjs';

describe('a content error in the page', () => {
  const browser = freshBrowserEachTest();

  test('stops the frames and names the file', async () => {
    // The page as built, with the first quest's record taken out of its files before the game starts
    // (the address cannot name a quest the game does not have).
    const page = await browser.context.newPage();
    await page.route((url) => url.pathname === '/', async (route) => {
      const res = await route.fetch();
      const body = (await res.text()).replace('var Module = {',
        "var Module = {\n    preRun: [function () { Module.FS_unlink('/content/characters/1.json'); }],");
      await route.fulfill({ status: 200, headers: { 'Content-Type': 'text/html; charset=utf-8' }, body });
    });
    await openGame(browser.context, { scene: 'PlayScene', quest: 1, ads: 'none' }, { page, allowError: true });
    await page.waitForFunction(() => window.__pb.errors.length > 0, null, { timeout: 30000 });
    const errors = await page.evaluate(() => window.__pb.errors);
    assert.equal(errors.length, 1, errors.join('; '));
    assert.match(errors[0], /content error: .*characters\/1\.json: file is missing/);
    await page.locator('#error').waitFor({ state: 'visible' });
    assert.match(await page.locator('#error').innerText(), /エラーが発生しました[\s\S]*characters\/1\.json/);
    const frames = await frameCount(page);
    await page.waitForTimeout(500);
    assert.equal(await frameCount(page), frames, 'no frame runs after the fault');
    assert.deepEqual(page.__pbErrors, [], 'no uncaught error reached the page');
  });
});
