// A phone of 19.5:9 (390 x 844 CSS pixels) with a notch and a home bar: the game fills the whole
// screen with no bars, keeps its controls clear of the notch, the home bar and the banner, and the
// buttons at the top and the bottom of the screens are reached by a tap.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  boxOf, findObject, freshBrowserEachTest, meets, openGame, overlaysOf, snapshot, tapObject, waitForObject, waitForScene,
} from './browser.mjs';

// 47 and 34 CSS pixels: a notch above and a home bar below, as on phones of this shape.
const kInsets = { top: 47, bottom: 34, left: 0, right: 0 };

// The page's safe-area insets through the browser's own emulation, where this Chromium has it.
async function emulateSafeArea(page) {
  const cdp = await page.context().newCDPSession(page);
  try {
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: kInsets });
    return true;
  } catch {
    return false;
  }
}

const canvasPixel = (page, x, y) =>
  page.evaluate(([lx, ly]) => {
    const c = document.getElementById('game');
    return Array.from(c.getContext('2d').getImageData(Math.round(lx), Math.round(c.height - ly), 1, 1).data);
  }, [x, y]);

describe('the page on a 19.5:9 phone with a notch and a home bar', () => {
  const browser = freshBrowserEachTest();

  test('fills the screen edge to edge and keeps every control clear of the notch, the home bar and the banner', async (t) => {
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    const emulated = await emulateSafeArea(page);
    if (!emulated) t.diagnostic('this Chromium cannot emulate safe areas: checked without insets');
    await openGame(browser.context, {}, { page });
    await waitForScene(page, 'TitleScene');
    await waitForObject(page, 'QuestButton');

    // No bars: the canvas covers the page, and its picture reaches its edges (no black there).
    const box = await page.locator('#game').boundingBox();
    assert.ok(Math.abs(box.x) <= 1 && Math.abs(box.y) <= 1, `at the corner, got ${box.x},${box.y}`);
    assert.ok(Math.abs(box.width - 390) <= 1 && Math.abs(box.height - 844) <= 1, `the whole page, got ${box.width}x${box.height}`);
    const h = await page.evaluate(() => document.getElementById('game').height);
    assert.equal(h, 2337);
    for (const [x, y] of [[540, h - 2], [10, h - 2], [1070, h - 2], [540, 2], [540, h / 2]]) {
      const p = await canvasPixel(page, x, y);
      assert.ok(p[0] + p[1] + p[2] > 60, `a picture at ${x},${y}, got ${p}`);
    }

    const screen = await page.evaluate(() => window.__pb.pageScreen);
    const top = emulated ? Math.ceil(kInsets.top * 1080 / 390) : 0;
    const bottom = emulated ? Math.ceil(kInsets.bottom * 1080 / 390) : 0;
    if (emulated) assert.deepEqual([screen.top, screen.bottom], [kInsets.top, kInsets.bottom], 'the page reads the insets');

    // On each screen: the banner stands on the home bar's strip, and every button lies between it and
    // the notch.
    const check = async (scene) => {
      const s = await snapshot(page);
      assert.equal(s.scene, scene);
      const [banner] = overlaysOf(s, 'banner');
      assert.ok(banner, `a banner on ${scene}`);
      assert.equal(banner.rect[1], bottom, 'the banner above the home bar');
      for (const o of s.objects.filter((o) => o.active && o.interactable && o.size)) {
        const b = boxOf(o);
        assert.ok(!meets(b, banner.rect), `${o.path} clear of the banner on ${scene}`);
        assert.ok(b[1] >= bottom && b[1] + b[3] <= h - top, `${o.path} clear of the notch and the home bar on ${scene}`);
        assert.ok(b[0] >= 0 && b[0] + b[2] <= 1080, `${o.path} on the screen on ${scene}`);
      }
    };
    await check('TitleScene');

    // Buttons at the bottom and the top of the screens are reached by a tap.
    await tapObject(page, 'MenuButton');
    await waitForScene(page, 'MenuScene');
    await check('MenuScene');
    await tapObject(page, 'SettingsButton');  // at the top, by the notch
    await waitForScene(page, 'SettingsScene');
    await check('SettingsScene');
    await tapObject(page, 'BackButton');  // at the bottom, over the banner and the home bar
    await waitForScene(page, 'MenuScene');
    await tapObject(page, 'BackButton');
    await waitForScene(page, 'TitleScene');
    await tapObject(page, 'QuestButton');
    await waitForScene(page, 'QuestScene');
    await check('QuestScene');
    const title = findObject(await snapshot(page), 'HeaderTitle');
    assert.ok(title.y + title.size[1] / 2 <= h - top, 'the quest list\'s title below the notch');
    assert.deepEqual(page.__pbErrors, []);
  });
});
