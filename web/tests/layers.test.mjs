// The battle's frames drawn with the layer of their stable start and one draw after another give the
// same pixels: each frame is drawn a second time on a canvas of its own and compared. A screen that
// stays the same is left on the canvas, and drawn again when the browser gives the canvas back blank.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { dragLogical, freshBrowserEachTest, openGame, pollUntil } from './browser.mjs';

const cellX = (x) => x * 180 + 90, cellY = (y) => (y + 1.5) * 180 + 90;

describe('the layer of a frame\'s stable start', () => {
  const browser = freshBrowserEachTest();

  // One battle's first turn, each frame drawn both ways; the page's counts.
  async function checkABattle() {
    const page = await openGame(browser.context, { scene: 'PlayScene', quest: '1', board: 'RRGBYK/BGYKMR/GYKMRB/YKMRBG/GGGBKY', ads: 'none' });
    await page.evaluate(() => { window.__pbLayerCheck = null; window.__pb.checkLayers = true; });
    await pollUntil(page, (s) => s.board && !s.board.join('').includes('.'), { what: 'the first fill', timeout: 60000 });
    // A drag that makes a line (the bottom row's three greens with the fourth), then its removals,
    // the attacks, their shakes and flashes.
    await dragLogical(page, [[cellX(3), cellY(0)], [cellX(3), cellY(1)], [cellX(4), cellY(1)], [cellX(4), cellY(0)]], { stepMs: 120 });
    await page.waitForFunction(() => window.__pbLayerCheck && window.__pbLayerCheck.frames >= 300, null, { timeout: 120000, polling: 500 });
    const k = await page.evaluate(() => { window.__pb.checkLayers = false; return window.__pbLayerCheck; });
    console.log(`frames ${k.frames}, with the layer ${k.layered}, from the background's canvas ${k.based}, kept as they were ${k.kept}, differing ${k.differing} (with the layer ${k.layeredDiffering}); with a text drawn for the first time ${k.freshText || 0}, of them differing ${k.freshTextDiffering || 0}`);
    return k;
  }

  test('a battle\'s frames with the layer match the frames drawn draw by draw', async () => {
    // None differs. A frame with a text the page draws for the first time is left out: drawn a
    // second time, such a text has come out otherwise (once in some 300 frames, with the layer and
    // without it); those frames are counted apart and printed. The browser's drawing has also, once
    // in a few runs, given one other frame otherwise; a layer that leaves out or misplaces a draw
    // differs on every run of this same battle, so a battle that differs is played once more and the
    // second must match frame for frame. The second drawing starts its fading outlined texts from a
    // scratch canvas filled with another colour (see pb_canvas_layer), so a text copied with pixels
    // left beside it by an earlier text differs here on every run.
    let k = await checkABattle();
    if (k.differing > 0) {
      console.log(`${k.differing} of ${k.frames} frames differed, the first ${JSON.stringify(k.first)}: the battle once more`);
      k = await checkABattle();
    }
    assert.equal(k.differing, 0, `${k.differing} of ${k.frames} frames differ, the first ${JSON.stringify(k.first)}`);
    assert.ok(k.layered > k.frames / 2, `only ${k.layered} of ${k.frames} frames copied the layer`);
    // The shakes and flashes, where the layer holds too little, begin from the background's canvas.
    assert.ok(k.based > 0, `no frame of ${k.frames} began from the background's canvas`);
  });

  test('a still screen is left as it is, and drawn again when the canvas comes back blank', async () => {
    const page = await openGame(browser.context, { scene: 'MenuScene', ads: 'none' });
    await page.waitForTimeout(1000);
    await page.evaluate(() => { window.__pbLayerCheck = null; window.__pb.checkLayers = true; });
    await page.waitForFunction(() => window.__pbLayerCheck && window.__pbLayerCheck.frames >= 30, null, { timeout: 30000 });
    const k = await page.evaluate(() => { window.__pb.checkLayers = false; return window.__pbLayerCheck; });
    assert.ok(k.kept >= 25 && k.differing === 0, `of ${k.frames} still frames ${k.kept} left as they were, ${k.differing} differing`);
    // As the browser gives back a context it let go: blank (here a colour the menu never has), with
    // the event that says so.
    const shown = await page.evaluate(() => document.getElementById('game').toDataURL());
    await page.evaluate(() => {
      const c = document.getElementById('game');
      const ctx = c.getContext('2d');
      ctx.fillStyle = '#f0f';
      ctx.fillRect(0, 0, c.width, c.height);
      c.dispatchEvent(new Event('contextrestored'));
    });
    await page.waitForTimeout(500);
    const again = await page.evaluate(() => document.getElementById('game').toDataURL());
    assert.ok(again === shown, 'the menu is not drawn again on the canvas given back');
  });
});
