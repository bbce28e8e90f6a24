// The page as players keep it: installable from its manifest, kept by its service worker for play
// without a network, and brought up to date when a new version is served.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, test } from 'node:test';

import { startServer } from '../serve.mjs';
import { dragLogical, freshBrowserEachTest, openGame, pollUntil } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const BOARD = 'BGYKMB/GYKMBG/YKMBGY/KMBGYK/RRGRMB';  // the red at column 3 moved left makes a line
const cell = (col, row) => [90 + 180 * col, 360 + 180 * row];
const full = (s) => s.board && !s.board.join('').includes('.');

// Waits until the service worker controls the page and has every file of the page in its cache.
async function waitUntilKept(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  return page.evaluate(async () => {
    const keys = await caches.keys();
    const cache = await caches.open(keys.find((k) => k.startsWith('pb-')));
    return { caches: keys, files: (await cache.keys()).map((r) => new URL(r.url).pathname) };
  });
}

describe('the page kept for offline play', () => {
  const browser = freshBrowserEachTest();

  test('the manifest is valid and makes the page installable', async () => {
    const page = await openGame(browser.context, { ads: 'none' });
    await waitUntilKept(page);
    const cdp = await page.context().newCDPSession(page);
    const { url, errors, data } = await cdp.send('Page.getAppManifest');
    assert.ok(url.endsWith('/manifest.webmanifest'), `the page links its manifest (${url})`);
    assert.deepEqual(errors, [], 'the browser reads the manifest without errors');
    const m = JSON.parse(data);
    assert.equal(m.name, 'パズルバトル');
    assert.equal(m.display, 'fullscreen');
    assert.equal(m.orientation, 'portrait');
    const themeMeta = await page.evaluate(() => document.querySelector('meta[name=theme-color]').content);
    assert.equal(m.theme_color, themeMeta, 'the manifest and the page agree on the theme colour');
    // Every icon is there at the size it claims.
    for (const icon of m.icons) {
      const size = await page.evaluate(async (src) => {
        const img = new Image();
        img.src = src;
        await img.decode();
        return `${img.naturalWidth}x${img.naturalHeight}`;
      }, new URL(icon.src, url).href);
      assert.equal(size, icon.sizes, `${icon.src} is ${icon.sizes}`);
    }
    assert.ok(m.icons.some((i) => i.sizes === '512x512') && m.icons.some((i) => i.sizes === '192x192'));
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.map((e) => e.errorId), [], 'the browser would install the page');
    await cdp.detach();
  });

  test('a reload with the network cut still plays a battle', async () => {
    const page = await openGame(browser.context, { ads: 'none' });
    const kept = await waitUntilKept(page);
    for (const f of ['/', '/game.js', '/game.wasm', '/manifest.webmanifest', '/icons/icon-192.png']) {
      assert.ok(kept.files.includes(f), `${f} is kept (kept: ${kept.files})`);
    }
    await browser.context.setOffline(true);
    assert.equal(await page.evaluate(() => fetch('https://example.invalid/').then(() => 'online', () => 'offline')),
                 'offline', 'the network is cut');
    await openGame(browser.context, { scene: 'PlayScene', quest: '1', board: BOARD, ads: 'none' }, { page });
    const { snap } = await pollUntil(page, full, { what: 'the first fill, offline' });
    assert.deepEqual(snap.board, BOARD.split('/'));
    await page.waitForTimeout(500);
    await dragLogical(page, [cell(3, 0), [540, 360], cell(2, 0)], { stepMs: 80 });
    await pollUntil(page, (s, seen) => seen.texts.has('1コンボ!'), { what: 'the combo, offline' });
  });

  test('a new version served replaces the kept files', async () => {
    // A copy of the page on a server of its own, so that it can change under the test.
    const root = mkdtempSync(path.join(os.tmpdir(), 'pb-page-'));
    cpSync(process.env.PB_WEB_ROOT, root, { recursive: true });
    const server = await startServer({ port: 0, root });
    const sent = [];  // what the server answered, file by file
    server.on('request', (req, res) => res.on('finish', () => sent.push([new URL(req.url, 'http://x').pathname, res.statusCode])));
    try {
      const at = `http://127.0.0.1:${server.address().port}/`;
      const page = await browser.context.newPage();
      await page.goto(at + '?ads=none');
      const before = await waitUntilKept(page);
      // Kept without a second download: the worker's install checked the files the page had.
      assert.deepEqual(sent.filter(([f, status]) => f === '/game.wasm' && status === 200).length, 1,
                       `game.wasm sent whole once (${JSON.stringify(sent)})`);

      const manifest = JSON.parse(readFileSync(path.join(root, 'manifest.webmanifest'), 'utf8'));
      manifest.description += '（新しい版）';
      writeFileSync(path.join(root, 'manifest.webmanifest'), JSON.stringify(manifest));
      // As a new build does: the worker stamped with the new version, the files compressed again.
      execFileSync('node', [path.join(here, '..', 'stamp-sw.mjs'), root]);
      execFileSync('node', [path.join(here, '..', 'compress.mjs'), root]);

      // The events this needs: the new worker taking over the open page (once it has kept every new
      // file: going offline before then would cut its fetches short), then its activation ending
      // (once the old files are dropped). The update check is asked for from a second tab on an address the page
      // refuses: a page that is running the game leaves the browser no idle time, and Chromium
      // holds an update check asked for from it for a minute.
      await page.evaluate(() => {
        window.__newWorker = false;
        navigator.serviceWorker.addEventListener('controllerchange', () => { window.__newWorker = true; });
      });
      const other = await browser.context.newPage();
      await other.goto(at + '?quest=0');
      await other.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      await page.waitForFunction(() => window.__newWorker && navigator.serviceWorker.controller.state === 'activated',
                                 null, { timeout: 30000 });
      await other.close();
      const now = await page.evaluate(() => caches.keys());
      assert.equal(now.length, 1, `one kept version (${now})`);
      assert.ok(!before.caches.includes(now[0]), 'the new version\'s cache, the old one gone');
      const servedOnline = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
      assert.ok(servedOnline.description.endsWith('（新しい版）'), 'the new worker serves the new version');

      await browser.context.setOffline(true);
      await page.reload();
      const served = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
      assert.ok(served.description.endsWith('（新しい版）'), 'offline, the kept manifest is the new one');
    } finally {
      server.close();
      server.closeAllConnections();
      rmSync(root, { recursive: true, force: true });
    }
  });
});
