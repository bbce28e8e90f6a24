// The browser's back (a phone's back gesture) is the game's back key: one screen back in the menus,
// and leaving the page only from the title.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { frameCount, freshBrowserEachTest, openGame, tapObject, waitForObject, waitForScene } from './browser.mjs';

describe('the browser\'s back', () => {
  const browser = freshBrowserEachTest();

  test('goes back from the quest list to the title on the same page, every time; on the title it leaves',
       async () => {
    const page = await openGame(browser.context, { ads: 'none' });
    const url = page.url();
    await waitForScene(page, 'TitleScene');
    await page.waitForTimeout(500);  // the title's board drops in
    await page.evaluate(() => { window.__pbSamePage = true; });

    // Twice: the game's own history entry must come back after the first back.
    for (let round = 1; round <= 2; round++) {
      await tapObject(page, 'QuestButton');
      await waitForScene(page, 'QuestScene');
      await page.goBack();
      await waitForScene(page, 'TitleScene');
      await waitForObject(page, 'TitleLogo', { text: 'パズルバトル' });
      assert.equal(page.url(), url, `round ${round}: still the game's address`);
      assert.equal(await page.evaluate(() => window.__pbSamePage), true, `round ${round}: the page was not reloaded`);
      const frames = await frameCount(page);
      await page.waitForFunction((f) => window.__pb.frame() > f, frames);  // and it still plays
      await page.waitForTimeout(300);
    }

    // On the title, back is the game's quit: the page is left for the one before it.
    await page.goBack();
    await page.waitForURL('about:blank', { timeout: 10000 });
    assert.deepEqual(page.__pbErrors, []);
  });
});
