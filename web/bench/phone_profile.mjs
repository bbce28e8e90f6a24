// Where a phone-paced battle's main thread goes (run by hand: tools/web-measure.sh profile; never by
// the tests): the battle of phone_battle.mjs at one CPU slowdown (PB_PROFILE_RATE, default 4), with
// V8's sampling profiler over CDP while the drags go on. Prints the functions by their own time
// (the page's JavaScript, the game's WebAssembly by name when built with its names, the browser's
// own work as "(program)" and "(garbage collector)"), and, grouped: the game's frame, the calls into
// the canvas, text, the rest. PB_PROFILE_OUT saves the profile for DevTools.
import { writeFileSync } from 'node:fs';

import { launch } from '../tests/browser.mjs';
import { dragFor, openPhoneBattle } from './phone_drags.mjs';

const rate = Number(process.env.PB_PROFILE_RATE || 4);
const seconds = Number(process.env.PB_PROFILE_SECONDS || 12);
// PB_PROFILE_TRACE=1 also records a trace of the browser's own events and prints, for the page's main
// thread, the events by their own time (what the sampling profiler counts as "(program)").
const tracing = process.env.PB_PROFILE_TRACE ? 'devtools.timeline,disabled-by-default-devtools.timeline,blink,cc,v8,toplevel,blink.canvas,disabled-by-default-skia' : null;

function traceSplit(events) {
  const main = new Set(events.filter((e) => e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'CrRendererMain')
    .map((e) => e.pid + ':' + e.tid));
  const own = new Map();
  const perThread = new Map();
  for (const e of events) {
    if (e.ph !== 'X' || !main.has(e.pid + ':' + e.tid) || !(e.dur > 0)) continue;
    const k = e.pid + ':' + e.tid;
    if (!perThread.has(k)) perThread.set(k, []);
    perThread.get(k).push(e);
  }
  for (const list of perThread.values()) {
    list.sort((a, c) => a.ts - c.ts || c.dur - a.dur);
    const stack = [];
    for (const e of list) {
      while (stack.length && stack[stack.length - 1].ts + stack[stack.length - 1].dur <= e.ts) stack.pop();
      if (stack.length) own.set(stack[stack.length - 1].name, (own.get(stack[stack.length - 1].name) || 0) - e.dur);
      own.set(e.name, (own.get(e.name) || 0) + e.dur);
      stack.push(e);
    }
  }
  const sum = [...own.values()].reduce((a, v) => a + v, 0);
  console.log(`trace, the page's main thread: ${(sum / 1000).toFixed(0)} ms in events`);
  for (const [n, us] of [...own].sort((a, c) => c[1] - a[1]).slice(0, 30))
    console.log((us / 1000).toFixed(0).padStart(7) + ' ms ' + (100 * us / sum).toFixed(1).padStart(5) + ' %  ' + n);
}

const b = await launch();
try {
  const { page, cdp } = await openPhoneBattle(b.context, rate);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
  await cdp.send('Profiler.start');
  const events = [];
  let traced = null;
  if (tracing) {
    cdp.on('Tracing.dataCollected', (e) => { for (const v of e.value) events.push(v); });
    traced = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
    await cdp.send('Tracing.start', { categories: tracing, transferMode: 'ReportEvents' });
  }
  await dragFor(page, seconds);
  const { profile } = await cdp.send('Profiler.stop');
  if (tracing) {
    await cdp.send('Tracing.end');
    await traced;
    traceSplit(events);
  }
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  if (process.env.PB_PROFILE_OUT) writeFileSync(process.env.PB_PROFILE_OUT, JSON.stringify(profile));

  // Self time per node from the samples' time deltas.
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const self = new Map();
  profile.samples.forEach((id, i) => self.set(id, (self.get(id) || 0) + (profile.timeDeltas[i] || 0)));
  const total = [...self.values()].reduce((a, v) => a + v, 0);
  const name = (n) => n.callFrame.functionName || '(anonymous ' + (n.callFrame.url.split('/').pop() || '?') + ')';
  const fns = new Map();
  for (const [id, us] of self) fns.set(name(byId.get(id)), (fns.get(name(byId.get(id))) || 0) + us);
  const ms = (us) => (us / 1000).toFixed(0).padStart(7) + ' ms ' + (100 * us / total).toFixed(1).padStart(5) + ' %';
  console.log(`profile: ${(total / 1000).toFixed(0)} ms sampled, CPU slowed ${rate} x`);
  for (const [f, us] of [...fns].sort((a, c) => c[1] - a[1]).slice(0, Number(process.env.PB_PROFILE_TOP || 40)))
    console.log(ms(us) + '  ' + f);

  // Grouped by the nearest frame on the stack that says what it is.
  const group = (id) => {
    for (let n = byId.get(id); n; n = byId.get(parent.get(n.id))) {
      const f = n.callFrame.functionName, url = n.callFrame.url;
      if (f === '(garbage collector)') return 'garbage collection';
      if (f === '(program)' || f === '(idle)') return f;
      if (/^_?pb_canvas_(text|measure)/.test(f)) return 'text';
      if (/^_?pb_canvas_|^pb(Tinted|Fill|Alpha|Css|RoundRect|UseContext|OwnContext)$/.test(f)) return 'canvas calls';
      if (/^_?pb_/.test(f)) return 'other calls into the page';
      // By its name when built with names (C++'s, with their namespaces), else by its number.
      if (url.startsWith('wasm') || /^\$|^wasm-function|::|^\w+\(.*\)$/.test(f)) return 'the game\'s WebAssembly';
    }
    return 'other';
  };
  const groups = new Map();
  for (const [id, us] of self) groups.set(group(id), (groups.get(group(id)) || 0) + us);
  console.log('grouped:');
  for (const [g, us] of [...groups].sort((a, c) => c[1] - a[1])) console.log(ms(us) + '  ' + g);
} finally {
  await b.close();
}
