// The bytes on the wire of a first visit, measured at the local server (web/serve.mjs, so as served:
// compressed where the build wrote a copy, HTTP headers included) while headless Chromium opens the
// page in a fresh profile, beside the same figure of a minimal page (the floor) in the same run.
// Run by hand: tools/web-wire.sh.
//   node web/bench/wire.mjs GAME_DIR MINIMAL_DIR
import { readdirSync, statSync } from 'node:fs';
import path from 'node:path';

import { startServer } from '../serve.mjs';
import { launch } from '../tests/browser.mjs';

const [gameDir, minimalDir] = process.argv.slice(2);
if (!gameDir || !minimalDir) {
  console.error('usage: node web/bench/wire.mjs GAME_DIR MINIMAL_DIR');
  process.exit(2);
}
const runs = Number(process.env.PB_MEASURE_RUNS || 3);
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

// Serves `root`, opens it in a fresh browser and returns the bytes the server wrote: up to the
// moment `ready` holds in the page, and (with `kept`) up to the moment that holds too.
async function visit(root, ready, kept) {
  const server = await startServer({ port: 0, root });
  const sockets = new Set();
  server.on('connection', (s) => sockets.add(s));
  const written = () => [...sockets].reduce((n, s) => n + s.bytesWritten, 0);
  const b = await launch();
  try {
    const page = await b.context.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/?ads=none`);
    await page.waitForFunction(ready, null, { timeout: 60000 });
    const shown = written();
    let all = shown;
    if (kept) {
      for (const end = Date.now() + 60000; !(await page.evaluate(kept));) {
        if (Date.now() > end) throw new Error('the page was not kept in time');
        await page.waitForTimeout(100);
      }
      await page.waitForTimeout(500);  // nothing more comes
      all = written();
    }
    return { shown, all };
  } finally {
    await b.close();
    server.close();
    server.closeAllConnections();
  }
}

// The files of a built page as the server keeps them: each original with its compressed copies.
function files(dir, prefix = '') {
  return readdirSync(dir).sort().flatMap((f) =>
    statSync(path.join(dir, f)).isDirectory() ? files(path.join(dir, f), prefix + f + '/') : [prefix + f]);
}
function sizes(dir) {
  const all = files(dir);
  const size = (f) => statSync(path.join(dir, f)).size;
  const rows = all.filter((f) => !/\.(br|gz)$/.test(f)).map((f) => ({
    f, raw: size(f), gz: all.includes(f + '.gz') ? size(f + '.gz') : size(f), br: all.includes(f + '.br') ? size(f + '.br') : size(f),
  }));
  const sum = (k) => rows.reduce((n, r) => n + r[k], 0);
  return { rows, raw: sum('raw'), gz: sum('gz'), br: sum('br') };
}

const game = sizes(gameDir), floor = sizes(minimalDir);
console.log('files (as they are; the gzip and brotli copies the server sends in their place):');
for (const r of game.rows) console.log(`  ${r.f.padEnd(22)} ${String(r.raw).padStart(9)}  gzip ${String(r.gz).padStart(9)}  br ${String(r.br).padStart(9)}`);
for (const [name, s] of [['game, total', game], ['minimal page', floor]])
  console.log(`  ${name.padEnd(22)} ${String(s.raw).padStart(9)}  gzip ${String(s.gz).padStart(9)}  br ${String(s.br).padStart(9)}`);

const gameShown = [], gameKept = [], floorShown = [];
for (let i = 0; i < runs; i++) {
  const g = await visit(gameDir, () => window.__pb && window.__pb.ready, async () => {
    if (!navigator.serviceWorker.controller) return false;
    const keys = await caches.keys();
    return keys.length === 1 && (await (await caches.open(keys[0])).keys()).length >= 5;
  });
  gameShown.push(g.shown);
  gameKept.push(g.all);
  floorShown.push((await visit(minimalDir, () => window.__ready === true)).shown);
}
console.log(`bytes on the wire, a first visit in a fresh profile (median of ${runs}; Chromium asks for br):`);
console.log(`  minimal page, shown               ${String(median(floorShown)).padStart(9)}   [${floorShown.join(', ')}]`);
console.log(`  game, its first frame drawn       ${String(median(gameShown)).padStart(9)}   [${gameShown.join(', ')}]`);
console.log(`  game, kept for offline play too   ${String(median(gameKept)).padStart(9)}   [${gameKept.join(', ')}]`);
