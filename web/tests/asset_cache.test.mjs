// The pictures and sounds made by code, kept in the page's IndexedDB between visits: a second visit
// reads what the first made (and made ahead while the title showed), a damaged entry or one of
// another version is made again, and a page without the store, or with a full one, plays as before.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { freshBrowserEachTest, openGame, waitForScene } from './browser.mjs';

const counts = (page) => page.evaluate(() => window.__pb.assetCache());

// Opens the page (or reloads it) and waits until the title shows and nothing is left to make ahead,
// read or write.
async function visit(context, { page, params = { ads: 'none' } } = {}) {
  page = await openGame(context, params, { page });
  await page.waitForFunction(() => window.__pb.assetCache().idle, null, { timeout: 60000, polling: 100 });
  return page;
}

// The store's records, in the page: path -> { key, size, hash } (FNV-1a 32 of the entry's bytes).
const records = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const req = indexedDB.open('pb-assets', 1);
  req.onerror = () => reject(req.error);
  req.onsuccess = () => {
    const st = req.result.transaction('files', 'readonly').objectStore('files');
    const keys = st.getAllKeys(), values = st.getAll();
    values.onsuccess = () => {
      const out = {};
      keys.result.forEach((k, i) => {
        const { key, data } = values.result[i];
        let h = 0x811c9dc5;
        for (let j = 0; j < data.length; j++) h = Math.imul(h ^ data[j], 0x01000193) >>> 0;
        out[k] = { key, size: data.length, hash: h };
      });
      req.result.close();
      resolve(out);
    };
  };
}));

// Changes the records in the page: change(path, record) returns the record to put back (or null).
const rewrite = (page, change) => page.evaluate((body) => new Promise((resolve, reject) => {
  const fn = new Function('path', 'record', body);
  const req = indexedDB.open('pb-assets', 1);
  req.onerror = () => reject(req.error);
  req.onsuccess = () => {
    const tx = req.result.transaction('files', 'readwrite');
    const st = tx.objectStore('files');
    const keys = st.getAllKeys(), values = st.getAll();
    values.onsuccess = () => keys.result.forEach((k, i) => {
      const r = fn(k, values.result[i]);
      if (r) st.put(r, k);
    });
    tx.oncomplete = () => { req.result.close(); resolve(); };
  };
}), change);

describe('the pictures and sounds kept in the page', () => {
  const browser = freshBrowserEachTest();

  test('a second visit reads what the first made, the screens ahead included, and makes nothing', async () => {
    const page = await visit(browser.context);
    const first = await counts(page);
    assert.equal(first.kept, true);
    assert.equal(first.read, 0);
    assert.ok(first.made > 20, `made ${first.made}: the title's and, ahead, the quest list's and the battle's`);
    const kept = await records(page);
    assert.equal(Object.keys(kept).length, first.made);

    await visit(browser.context, { page });
    const second = await counts(page);
    assert.equal(second.made, 0);
    assert.equal(second.read, first.made);
    // The battle finds its pictures and sounds kept too.
    await visit(browser.context, { page, params: { scene: 'PlayScene', quest: '2', ads: 'none' } });
    assert.equal((await counts(page)).made, 0);
    assert.deepEqual(page.__pbErrors, []);
  });

  test('a damaged entry is made again and kept whole; one of another version is removed, unread', async () => {
    const page = await visit(browser.context);
    const kept = await records(page);
    const paths = Object.keys(kept).sort();
    const damaged = paths[0], older = paths[1];
    await rewrite(page, `
      if (path === ${JSON.stringify(damaged)}) { record.data[record.data.length >> 1] ^= 0x40; return record; }
      if (path === ${JSON.stringify(older)}) { record.key = 'an older build art 1'; return record; }
      return null;`);

    await visit(browser.context, { page });
    const c = await counts(page);
    assert.equal(c.made, 2, 'the damaged entry and the other version\'s');
    assert.equal(c.read, paths.length - 2);
    const after = await records(page);
    assert.deepEqual(Object.keys(after).sort(), paths);
    assert.deepEqual(after[damaged], kept[damaged], 'made again, the same bytes');
    assert.deepEqual(after[older], kept[older], 'written again under this version');
    assert.deepEqual(page.__pbErrors, []);
  });

  test('a link\'s visit and a second tab read the kept entries and leave them whole', async () => {
    const page = await visit(browser.context);
    const kept = await records(page);
    const link = await visit(browser.context, { page: await browser.context.newPage(),
                                                params: { board: 'RRGBYKBGYKMRGYKMRBYKMRBGKMRBGY', route: '23U', ads: 'none' } });
    // The link's battle reads what the title made ahead (and makes what only it shows).
    assert.ok((await counts(link)).read >= 20, JSON.stringify(await counts(link)));
    // Two tabs open at once, reading and writing the same store.
    await Promise.all([visit(browser.context, { page }), visit(browser.context, { page: link })]);
    for (const p of [page, link]) {
      await waitForScene(p, 'TitleScene');
      assert.equal((await counts(p)).made, 0);
      assert.deepEqual(p.__pbErrors, []);
    }
    const after = await records(page);
    for (const path of Object.keys(kept)) assert.deepEqual(after[path], kept[path], path);
  });

  test('without IndexedDB, or with a full one, the page makes every asset and plays', async () => {
    await browser.context.addInitScript(() => {
      if (location.hash === '#none') {
        Object.defineProperty(window, 'indexedDB', { value: undefined });
      } else if (location.hash === '#full') {
        IDBObjectStore.prototype.put = function () {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
      }
    });
    for (const hash of ['none', 'full']) {
      const page = await browser.context.newPage();
      await page.goto('about:blank');
      await openGame(browser.context, { ads: 'none' }, { page, hash });
      await waitForScene(page, 'TitleScene');
      await page.waitForFunction(() => window.__pb.assetCache().ahead === 0, null, { timeout: 60000, polling: 100 });
      const c = await counts(page);
      assert.equal(c.kept, hash === 'full', hash);
      assert.equal(c.read, 0, hash);
      assert.deepEqual(page.__pbErrors, [], hash);
      await page.close();
    }
  });
});
