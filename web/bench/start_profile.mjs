// Where the page's start goes up to its first drawn frame (run by hand: tools/web-measure.sh
// start-profile; never by the tests): a first visit on a fresh profile and a second visit on the same
// one, each with V8's sampling profiler over CDP from before the navigation until the first frame.
// Prints, per visit, the profile's samples up to the end of the first frame, grouped: the page's
// scripts before the game runs, the game's main() and the first frame, each with the calls beneath
// it that took most. Function names of the game's code need a build linked with --profiling-funcs;
// without them the groups still hold. PB_PROFILE_OUT=DIR keeps the two profiles for DevTools.
//   node web/bench/start_profile.mjs GAME_DIR
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { startServer } from '../serve.mjs';
import { launch } from '../tests/browser.mjs';

const dir = process.argv[2];
if (!dir) {
  console.error('usage: node web/bench/start_profile.mjs GAME_DIR');
  process.exit(2);
}
const server = await startServer({ port: 0, root: dir });
const url = `http://127.0.0.1:${server.address().port}/?ads=none`;
const tidy = (s) => s.replace(/std::__2::basic_string<char, std::__2::char_traits<char>, std::__2::allocator<char> >/g, 'string')
  .replace(/std::__2::/g, '').slice(0, 150);

// The samples of a profile up to the end of the game's first frame, each as its stack (outermost
// first) and its milliseconds.
function samples(p) {
  const byId = new Map(p.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of p.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const out = [];
  let frames = 0, inFrame = false;
  for (let i = 0; i < p.samples.length; i++) {
    const stack = [];
    for (let id = p.samples[i]; id !== undefined; id = parent.get(id)) stack.push(byId.get(id).callFrame.functionName || '(anonymous)');
    stack.reverse();
    const frame = stack.includes('Browser_mainLoop_runner');
    if (frame && !inFrame) frames++;
    inFrame = frame;
    if (frames > 1 || (frames === 1 && !frame)) break;
    out.push({ stack, ms: (p.timeDeltas[i + 1] || 0) / 1000 });
  }
  return out;
}

function report(list) {
  const group = (s) => s.includes('Browser_mainLoop_runner') ? 'the first frame'
    : s.includes('callMain') ? "the game's main()" : s[1] && s[1].startsWith('(') ? s[1] : 'the page\'s scripts, the runtime set up';
  const groups = new Map();
  for (const { stack, ms } of list) {
    const g = group(stack);
    if (!groups.has(g)) groups.set(g, { ms: 0, under: new Map() });
    const e = groups.get(g);
    e.ms += ms;
    // Beneath the game's own entry points: two calls down from main() or the frame's tick.
    const k = stack.findIndex((x) => x === '__original_main' || x.startsWith('eng::WebHost::Tick'));
    if (k >= 0) {
      const key = stack.slice(k + 1, k + 3).map(tidy).join(' > ') || '(its own)';
      e.under.set(key, (e.under.get(key) || 0) + ms);
    }
  }
  for (const [g, e] of [...groups].sort((a, b) => b[1].ms - a[1].ms)) {
    console.log(`  ${e.ms.toFixed(1).padStart(6)} ms  ${g}`);
    for (const [k, ms] of [...e.under].sort((a, b) => b[1] - a[1]).slice(0, 8))
      if (ms >= 0.5) console.log(`           ${ms.toFixed(1).padStart(6)} ms  ${k}`);
  }
}

async function visit(profileDir, name) {
  const b = await launch({ profile: profileDir });
  try {
    const page = await b.context.newPage();
    const cdp = await b.context.newCDPSession(page);
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
    await cdp.send('Profiler.start');
    await page.goto(url);
    await page.waitForFunction(() => window.__pb && window.__pb.ready, null, { timeout: 60000 });
    const { profile } = await cdp.send('Profiler.stop');
    const first = await page.evaluate(() => window.__pb.firstFrameAt);
    if (process.env.PB_PROFILE_OUT) writeFileSync(path.join(process.env.PB_PROFILE_OUT, `start-${name}.cpuprofile`), JSON.stringify(profile));
    console.log(`${name} visit: first frame at ${first.toFixed(1)} ms (profiled, so later than unprofiled)`);
    report(samples(profile));
    if (name === 'first') await page.waitForFunction(() => window.__pb.assetCache().idle, null, { timeout: 60000, polling: 100 });
  } finally {
    await b.close();
  }
}

const profileDir = mkdtempSync(path.join(os.tmpdir(), 'pb-start-profile-'));
try {
  await visit(profileDir, 'first');
  await visit(profileDir, 'second');
} finally {
  rmSync(profileDir, { recursive: true, force: true });
  server.close();
  server.closeAllConnections();
}
