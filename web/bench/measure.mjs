// Figures of the browser page, measured in headless Chromium on a phone-sized view (run by hand:
// tools/web-measure.sh): what the page downloads, the time from opening it to its first drawn title
// frame, and the battle's frame times over 600 frames (a drag and its cascade included).
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { dragLogical, launch, openGame, pollUntil } from '../tests/browser.mjs';

const out = process.argv[2] || path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../build/web/out');
const runs = Number(process.env.PB_MEASURE_RUNS || 5);
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const ms = (v) => `${v.toFixed(1)} ms`;

// --- download -------------------------------------------------------------------------------
let total = 0, totalGz = 0;
console.log('download (before compression; gzip in brackets; tools/web-wire.sh has the bytes as served):');
// Every file of the page, the icons' folder included (not the compressed copies the server sends).
const files = (dir, prefix = '') => readdirSync(dir).sort().flatMap((f) =>
  statSync(path.join(dir, f)).isDirectory() ? files(path.join(dir, f), prefix + f + '/') : [prefix + f]);
for (const f of files(out).filter((f) => !/\.(br|gz)$/.test(f))) {
  const p = path.join(out, f);
  const n = statSync(p).size, gz = gzipSync(readFileSync(p), { level: 9 }).length;
  total += n;
  totalGz += gz;
  console.log(`  ${f.padEnd(20)} ${String(n).padStart(9)} bytes  (${gz})`);
}
console.log(`  ${'total'.padEnd(20)} ${String(total).padStart(9)} bytes  (${totalGz})  = ${(total / 1048576).toFixed(2)} MiB`);

// --- start-up ---------------------------------------------------------------------------------
const firstFrame = [], firstTitle = [];
for (let i = 0; i < runs; i++) {
  const b = await launch();
  try {
    const page = await openGame(b.context, { ads: 'none' });
    await page.waitForFunction(() => 'TitleScene' in window.__pb.sceneFirstFrame, null, { timeout: 60000 });
    const t = await page.evaluate(() => ({ first: window.__pb.firstFrameAt, title: window.__pb.sceneFirstFrame.TitleScene }));
    firstFrame.push(t.first);
    firstTitle.push(t.title);
  } finally {
    await b.close();
  }
}
console.log(`start-up over ${runs} fresh opens (median; from the page's navigation start):`);
console.log(`  first drawn frame       ${ms(median(firstFrame))}   [${firstFrame.map((v) => v.toFixed(0)).join(', ')}]`);
console.log(`  first drawn title frame ${ms(median(firstTitle))}   [${firstTitle.map((v) => v.toFixed(0)).join(', ')}]`);

// --- battle frames ----------------------------------------------------------------------------
// Twice: the engine's work of a frame with its drawing calls (the browser rasterises the canvas
// later, on its own), and the same with the canvas made to finish drawing inside the frame.
async function battle(syncDraw) {
  const b = await launch();
  try {
    const page = await openGame(b.context, { scene: 'PlayScene', quest: '1', board: 'BGYKMB/GYKMBG/YKMBGY/KMBGYK/RRGRMB', ads: 'none' });
    await pollUntil(page, (s) => s.board && !s.board.join('').includes('.'), { what: 'the first fill' });
    await page.waitForTimeout(1000);
    await page.evaluate((sync) => { window.__pb.syncDraw = sync; window.__pb.resetStats(); }, syncDraw);
    await dragLogical(page, [[630, 360], [540, 360], [450, 360]], { stepMs: 80 });
    await page.waitForFunction(() => window.__pb.stats().frames >= 600, null, { timeout: 120000, polling: 200 });
    return await page.evaluate(() => window.__pb.stats());
  } finally {
    await b.close();
  }
}
for (const sync of [false, true]) {
  const s = await battle(sync);
  console.log(`battle, ${s.frames} frames (a drag, its cascade and both exchanges), ` +
              (sync ? 'canvas drawn to the end inside each frame:' : 'engine work with its drawing calls:'));
  console.log(`  work  mean ${ms(s.workMean)}  median ${ms(s.workP50)}  p95 ${ms(s.workP95)}  max ${ms(s.workMax)}`);
  console.log(`  frame interval mean ${ms(s.intervalMean)}  p95 ${ms(s.intervalP95)}`);
}
