// Sharing and links through the browser: a link opens in a new tab without a handle on the game,
// a share without a share sheet copies its text, a screenshot downloads as a PNG of the screen, and
// both say so with the game's own notice, clear of the banner.
// The menu screen ("その他") holds the share row: ShareButton, ScreenShotButton and the link buttons.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { beforeEach, describe, test } from 'node:test';

import {
  baseUrl, freshBrowserEachTest, meets, openGame, overlaysOf, pollUntil, tapObject, waitForAsync, waitForScene,
} from './browser.mjs';

describe('sharing and links in the browser', () => {
  const browser = freshBrowserEachTest();
  beforeEach(async () => {
    // Nothing may leave this machine: window.open only records what it was asked to open.
    await browser.context.addInitScript(() => {
      window.__opened = [];
      window.open = (...args) => {
        window.__opened.push(args);
        return null;
      };
    });
    await browser.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(baseUrl).origin });
  });

  test('a link button opens its http(s) link in a new tab, detached from the game', async () => {
    const page = await openGame(browser.context, { scene: 'MenuScene', ads: 'none' });
    await waitForScene(page, 'MenuScene');
    await tapObject(page, 'TwitterButton');
    await page.waitForFunction(() => window.__opened.length === 1);
    const [url, target, features] = (await page.evaluate(() => window.__opened))[0];
    assert.match(url, /^https?:\/\/[^/]/);
    assert.equal(target, '_blank');
    assert.equal(features, 'noopener');
    assert.deepEqual(await page.evaluate(() => window.__pb.links), [url]);
  });

  test('a share copies its text where the browser has no share sheet; a screenshot downloads', async () => {
    const page = await openGame(browser.context, { scene: 'MenuScene', ads: 'none' });
    await waitForScene(page, 'MenuScene');
    assert.equal(await page.evaluate(() => typeof navigator.share), 'undefined', 'this Chromium has no share sheet');
    await tapObject(page, 'ShareButton');
    await page.waitForFunction(() => window.__pb.shares.length === 1, null, { timeout: 10000 });
    const share = (await page.evaluate(() => window.__pb.shares))[0];
    assert.ok(share.text.length > 0);
    await waitForAsync(page, (t) => navigator.clipboard.readText().then((c) => c === t), share.text,
                       { timeout: 10000, what: 'the shared text on the clipboard' });

    const download = page.waitForEvent('download');
    await tapObject(page, 'ScreenShotButton');
    const file = await download;
    assert.equal(file.suggestedFilename(), 'screenshot.png');
    const png = readFileSync(await file.path());
    assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], 'a PNG');
    const screen = await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], screen, 'the whole logical screen');
    assert.deepEqual(page.__pbErrors, []);
  });

  test('a copy and a saved screenshot are told in the game, above the banner, on one line', async () => {
    const page = await openGame(browser.context, { scene: 'MenuScene' });
    await waitForScene(page, 'MenuScene');
    const toast = async (text) => {
      const { snap } = await pollUntil(page, (s) => overlaysOf(s, 'toast').some((t) => t.text === text),
                                       { what: `the notice ${text}` });
      const [banner] = overlaysOf(snap, 'banner');
      assert.ok(banner, 'the banner is up');
      const [t] = overlaysOf(snap, 'toast');
      assert.ok(!meets(t.rect, banner.rect), `the notice ${t.rect} clear of the banner ${banner.rect}`);
      assert.ok(t.rect[3] < 150, 'one line');
    };
    await tapObject(page, 'ShareButton');
    await toast('クリップボードにコピーしました');
    const download = page.waitForEvent('download');
    await tapObject(page, 'ScreenShotButton');
    await download;
    await toast('スクショを保存しました');
    assert.deepEqual(await page.evaluate(() => window.__pb.notices), ['copied', 'saved']);
    // The page adds no notice of its own over the game.
    assert.equal(await page.evaluate(() => document.querySelectorAll('body > div:not(#error):not(#rotate)').length), 0);
    assert.deepEqual(page.__pbErrors, []);
  });

  test('where the browser has a share sheet, it gets the text, and the screenshot as a PNG file', async () => {
    // A phone's share sheet, as the page sees it: navigator.share and canShare with files.
    await browser.context.addInitScript(() => {
      window.__shared = [];
      navigator.canShare = (data) => !data.files || data.files.every((f) => f instanceof File);
      navigator.share = async (data) => {
        const files = await Promise.all((data.files || []).map(async (f) =>
          ({ name: f.name, type: f.type, head: [...new Uint8Array(await f.slice(0, 8).arrayBuffer())] })));
        window.__shared.push({ text: data.text, files });
      };
    });
    const page = await openGame(browser.context, { scene: 'MenuScene', ads: 'none' });
    await waitForScene(page, 'MenuScene');
    await tapObject(page, 'ShareButton');
    await page.waitForFunction(() => window.__shared.length === 1, null, { timeout: 10000 });
    const [text] = await page.evaluate(() => window.__shared);
    assert.ok(text.text.length > 0);
    assert.deepEqual(text.files, []);

    await openGame(browser.context, { scene: 'ClearScene', quest: '1', ads: 'none' }, { page });
    await waitForScene(page, 'ClearScene');
    await tapObject(page, 'ShareButton');
    await page.waitForFunction(() => window.__shared.length === 1, null, { timeout: 10000 });
    const [image] = await page.evaluate(() => window.__shared);
    assert.ok(image.text.length > 0, 'the message goes with the picture');
    assert.equal(image.files.length, 1);
    assert.equal(image.files[0].type, 'image/png');
    assert.deepEqual(image.files[0].head, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    // Shared through the sheet: nothing was copied, so nothing says so.
    assert.ok(!(await page.evaluate(() => window.__pb.notices)).includes('copied'));
    assert.deepEqual(page.__pbErrors, []);
  });
});
