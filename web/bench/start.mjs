// The page's start in headless Chromium at 390 x 844 (run by hand: tools/web-measure.sh start): the
// first drawn frame and the first title frame of a first visit (a fresh profile) and of a second
// visit (the same profile, the browser started again: the page's storage as the first visit left it),
// beside the first animation frame of the minimal page (web/bench/minimal/) in the same run. Fresh
// opens in turn, one of each a round; the game's own share is the median of the pairwise differences.
//   node web/bench/start.mjs GAME_DIR MINIMAL_DIR
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { startServer } from '../serve.mjs';
import { launch } from '../tests/browser.mjs';

const [gameDir, minimalDir] = process.argv.slice(2);
if (!gameDir || !minimalDir) {
  console.error('usage: node web/bench/start.mjs GAME_DIR MINIMAL_DIR');
  process.exit(2);
}
const runs = Number(process.env.PB_MEASURE_RUNS || 7);
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const row = (name, v) => console.log(`  ${name.padEnd(40)} ${median(v).toFixed(1).padStart(7)} ms   [${v.map((x) => x.toFixed(0)).join(', ')}]`);

async function serve(root) {
  const server = await startServer({ port: 0, root });
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}
const game = await serve(gameDir), floor = await serve(minimalDir);

// The minimal page's first animation frame after its main() ran.
async function minimalFrame() {
  const b = await launch();
  try {
    const page = await b.context.newPage();
    await page.addInitScript(() => {
      Object.defineProperty(window, '__ready', {
        set() { requestAnimationFrame(() => { window.__frameAt = performance.now(); }); },
        get() { return true; },
      });
    });
    await page.goto(floor.url);
    await page.waitForFunction(() => window.__frameAt !== undefined, null, { timeout: 60000 });
    return await page.evaluate(() => window.__frameAt);
  } finally {
    await b.close();
  }
}

// One visit of the game on this profile: its first frame and first title frame. `settle` waits until
// the page has made and kept what it makes ahead (a page without the hook: two seconds on the title).
async function visit(profile, settle) {
  const b = await launch({ profile });
  try {
    const page = await b.context.newPage();
    await page.goto(game.url + '?ads=none');
    await page.waitForFunction(() => window.__pb && 'TitleScene' in (window.__pb.sceneFirstFrame || {}), null,
                               { timeout: 60000 });
    const t = await page.evaluate(() => ({ first: window.__pb.firstFrameAt, title: window.__pb.sceneFirstFrame.TitleScene,
                                           cache: window.__pb.assetCache ? window.__pb.assetCache() : null }));
    if (settle) {
      if (t.cache) {
        await page.waitForFunction(() => window.__pb.assetCache().idle, null, { timeout: 60000, polling: 100 });
      } else {
        await page.waitForTimeout(2000);
      }
    }
    return t;
  } finally {
    await b.close();
  }
}

const floorFrame = [], first = [], firstTitle = [], second = [], secondTitle = [];
let counts = null;
for (let i = 0; i < runs; i++) {
  floorFrame.push(await minimalFrame());
  const profile = mkdtempSync(path.join(os.tmpdir(), 'pb-start-'));
  try {
    const a = await visit(profile, true);
    const b = await visit(profile, false);
    first.push(a.first);
    firstTitle.push(a.title);
    second.push(b.first);
    secondTitle.push(b.title);
    counts = { first: a.cache, second: b.cache };
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
}
const own = (v) => v.map((x, i) => x - floorFrame[i]);
console.log(`the page's start over ${runs} rounds (median; ms from the navigation start):`);
row('minimal page, first frame', floorFrame);
row('first visit: first frame', first);
row('first visit: the game\'s own share of it', own(first));
row('first visit: title shown', firstTitle);
row('second visit: first frame', second);
row('second visit: the game\'s own share of it', own(second));
row('second visit: title shown', secondTitle);
if (counts && counts.first) console.log(`  assets at the title, read / made: first visit ${counts.first.read} / ${counts.first.made}, ` +
                                        `second visit ${counts.second.read} / ${counts.second.made}`);
for (const s of [game.server, floor.server]) {
  s.close();
  s.closeAllConnections();
}
