// The page fetches and compiles game.wasm itself while game.js downloads (index.html): a server that
// sends it under another type, where the browser cannot compile it as it arrives, still gets a game,
// from a copy fetched whole.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { freshBrowserEachTest, openGame, sceneName } from './browser.mjs';

describe("the page's own fetch of the game's code", () => {
  const browser = freshBrowserEachTest();

  test('falls back to a whole copy where it cannot stream', async () => {
    const page = await browser.context.newPage();
    let asked = 0;
    await page.route((url) => url.pathname === '/game.wasm', async (route) => {
      asked++;
      const res = await route.fetch();
      await route.fulfill({ status: 200, headers: { 'Content-Type': 'application/octet-stream' }, body: await res.body() });
    });
    await openGame(browser.context, { ads: 'none' }, { page });
    assert.ok(await sceneName(page), 'a scene is running');
    assert.equal(asked, 2, 'streamed once, refused, then fetched whole once');
    assert.deepEqual(await page.evaluate(() => window.__pb.errors), []);
  });
});
