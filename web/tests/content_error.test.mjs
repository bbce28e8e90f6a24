// A content fault in the page ends the game with its message, as the desktop game does: the battle
// of a quest that has no record stops at its first frame and says which file is missing.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { frameCount, freshBrowserEachTest, openGame } from './browser.mjs';

describe('a content error in the page', () => {
  const browser = freshBrowserEachTest();

  test('stops the frames and names the file', async () => {
    const page = await openGame(browser.context, { scene: 'PlayScene', quest: 9, ads: 'none' }, { allowError: true });
    await page.waitForFunction(() => window.__pb.errors.length > 0, null, { timeout: 30000 });
    const errors = await page.evaluate(() => window.__pb.errors);
    assert.equal(errors.length, 1, errors.join('; '));
    assert.match(errors[0], /content error: .*characters\/9\.json: file is missing/);
    await page.locator('#error').waitFor({ state: 'visible' });
    assert.match(await page.locator('#error').innerText(), /エラーが発生しました[\s\S]*characters\/9\.json/);
    const frames = await frameCount(page);
    await page.waitForTimeout(500);
    assert.equal(await frameCount(page), frames, 'no frame runs after the fault');
    assert.deepEqual(page.__pbErrors, [], 'no uncaught error reached the page');
  });
});
