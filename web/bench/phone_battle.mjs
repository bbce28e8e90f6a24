// A battle at a phone's pace (run by hand: tools/web-measure.sh phone; never by the tests): headless
// Chromium at 390 x 844 with touch, the CPU slowed 4 times (DevTools CPU throttling, over CDP), and
// touch drags on the board while the frames are counted, against the same page unthrottled. Each
// run opens a fresh page, waits for the first board, then drags a piece along the board for
// PB_PHONE_SECONDS (default 12) with the battle's exchanges in between, while a requestAnimationFrame
// loop of its own notes when each frame of the page came. Figures: frame interval p50 and p95, and
// the share of frames that came late (more than 20 ms after the last, a refresh missed at 60 Hz).
import { launch } from '../tests/browser.mjs';
import { dragFor, openPhoneBattle } from './phone_drags.mjs';

const runs = Number(process.env.PB_PHONE_RUNS || 3);
const seconds = Number(process.env.PB_PHONE_SECONDS || 12);
const rates = (process.env.PB_PHONE_RATES || '1,4').split(',').map(Number);
const pct = (v, p) => { const s = [...v].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.round(p * (s.length - 1)))]; };
const median = (v) => pct(v, 0.5);

async function run(rate) {
  const b = await launch();
  try {
    const { page, cdp } = await openPhoneBattle(b.context, rate);
    await page.evaluate(() => {
      window.__phoneFrames = [];
      const note = (t) => { window.__phoneFrames.push(t); window.__phoneLoop = requestAnimationFrame(note); };
      window.__phoneLoop = requestAnimationFrame(note);
    });
    await dragFor(page, seconds);
    const t = await page.evaluate(() => { cancelAnimationFrame(window.__phoneLoop); return window.__phoneFrames; });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    const gaps = t.slice(1).map((v, i) => v - t[i]);
    return { frames: gaps.length, p50: median(gaps), p95: pct(gaps, 0.95), late: gaps.filter((g) => g > 20).length / gaps.length };
  } finally {
    await b.close();
  }
}

const all = Object.fromEntries(rates.map((r) => [r, []]));
for (let i = 0; i < runs; i++)
  for (const rate of rates) {
    const r = await run(rate);
    all[rate].push(r);
    console.log(`run ${i + 1}, CPU slowed ${rate} x: ${r.frames} frames, interval p50 ${r.p50.toFixed(1)} ms, ` +
                `p95 ${r.p95.toFixed(1)} ms, late ${(100 * r.late).toFixed(0)} %`);
  }
for (const rate of rates) {
  const v = all[rate];
  console.log(`median of ${runs}, CPU slowed ${rate} x: interval p50 ${median(v.map((r) => r.p50)).toFixed(1)} ms, ` +
              `p95 ${median(v.map((r) => r.p95)).toFixed(1)} ms, late ${(100 * median(v.map((r) => r.late))).toFixed(0)} %`);
}
