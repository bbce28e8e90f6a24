// Playing without a pointer in the browser: the keyboard's Tab and Enter, and a game pad read through
// the Gamepad API once a frame (a pad made by the test stands in for navigator.getGamepads).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { freshBrowserEachTest, openGame, pollUntil, snapshot, waitForScene } from './browser.mjs';

// A standard-mapping pad that the page reads as plugged in: buttons 0 A, 1 B, 9 start, 12-15 the
// d-pad; the test presses one by holding it for a few frames.
function installPad() {
  const pad = {
    id: 'test pad (standard)', index: 0, connected: true, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  window.__testPad = pad;
  navigator.getGamepads = () => [pad, null, null, null];
}

async function padPress(page, button) {
  const framesAt = await page.evaluate(() => window.__pb.frame());
  await page.evaluate((b) => { Object.assign(window.__testPad.buttons[b], { pressed: true, value: 1 }); }, button);
  await page.waitForFunction((f) => window.__pb.frame() >= f + 3, framesAt);
  await page.evaluate((b) => { Object.assign(window.__testPad.buttons[b], { pressed: false, value: 0 }); }, button);
  const releasedAt = await page.evaluate(() => window.__pb.frame());
  await page.waitForFunction((f) => window.__pb.frame() >= f + 3, releasedAt);
}
const PAD = { a: 0, b: 1, start: 9, up: 12, down: 13, left: 14, right: 15 };

describe('keys and pads', () => {
  const browser = freshBrowserEachTest();

  test('a pad opens the first quest\'s battle from the title and plays the board with its cursor', async () => {
    await browser.context.addInitScript(installPad);
    const page = await openGame(browser.context, { ads: 'none' });
    await waitForScene(page, 'TitleScene');
    await page.waitForTimeout(600);  // the title's board drops in
    await padPress(page, PAD.a);
    await waitForScene(page, 'QuestScene');
    await page.waitForTimeout(800);
    // The d-pad moves the ring and the pad's B is back, as Escape is.
    await padPress(page, PAD.down);
    assert.equal((await snapshot(page)).focus, 'QuestButton');
    await padPress(page, PAD.b);
    await waitForScene(page, 'TitleScene');
    await page.waitForTimeout(600);
    await padPress(page, PAD.a);
    await waitForScene(page, 'QuestScene');
    await page.waitForTimeout(800);
    await padPress(page, PAD.a);
    await waitForScene(page, 'PlayScene', 60000);
    await pollUntil(page, (s) => s.board && s.board.every((row) => !row.includes('.')),
                    { what: 'the board filled' });
    await page.waitForTimeout(400);  // the pieces have fallen in
    const before = (await snapshot(page)).board;
    // Take at the cursor's cell, one cell right, one up, let go: two swaps.
    await padPress(page, PAD.a);
    let s = await snapshot(page);
    assert.deepEqual(s.cursor, { shown: true, cell: [2, 2], holding: true });
    await padPress(page, PAD.right);
    await padPress(page, PAD.up);
    s = await snapshot(page);
    assert.deepEqual(s.cursor.cell, [3, 3]);
    await padPress(page, PAD.a);
    s = await snapshot(page);
    assert.equal(s.cursor.holding, false);
    assert.notDeepEqual(s.board, before, 'the piece went two cells');
    assert.deepEqual(page.__pbErrors, []);
  });

  test('Tab and Enter on the keyboard go through the title\'s buttons and press one', async () => {
    const page = await openGame(browser.context, { ads: 'none' });
    await waitForScene(page, 'TitleScene');
    await page.waitForTimeout(600);
    assert.equal((await snapshot(page)).focus, null, 'no ring before a key');
    await page.keyboard.press('Tab');
    await page.waitForTimeout(100);
    assert.equal((await snapshot(page)).focus, 'QuestButton');
    await page.keyboard.press('Tab');
    await page.waitForTimeout(100);
    assert.equal((await snapshot(page)).focus, 'GachaButton');
    // One key a frame at most counts (the same key twice in one frame is one press).
    const key = async (k) => { await page.keyboard.press(k); await page.waitForTimeout(80); };
    await key('Shift+Tab');
    await key('Shift+Tab');
    assert.notEqual((await snapshot(page)).focus, 'QuestButton', 'wrapped to the last');
    await key('Tab');
    await key('Tab');
    await key('Enter');
    await waitForScene(page, 'GachaScene');
    assert.deepEqual(page.__pbErrors, []);
  });
});
