// A battle at a phone's pace (run by hand: tools/web-measure.sh phone; never by the tests): headless
// Chromium at 390 x 844 with touch, the CPU slowed 4 times (DevTools CPU throttling, over CDP), and
// touch drags on the board while the frames are counted, against the same page unthrottled. Each
// run opens a fresh page, waits for the first board, then drags a piece along the board for
// PB_PHONE_SECONDS (default 12) with the battle's exchanges in between, while a requestAnimationFrame
// loop of its own notes when each frame of the page came. Figures: frame interval p50 and p95, and
// the share of frames that came late (more than 20 ms after the last, a refresh missed at 60 Hz).
import { dragLogical, launch, openGame, pollUntil } from '../tests/browser.mjs';

const runs = Number(process.env.PB_PHONE_RUNS || 3);
const seconds = Number(process.env.PB_PHONE_SECONDS || 12);
const rates = (process.env.PB_PHONE_RATES || '1,4').split(',').map(Number);
const pct = (v, p) => { const s = [...v].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.round(p * (s.length - 1)))]; };
const median = (v) => pct(v, 0.5);
const cellX = (x) => x * 180 + 90, cellY = (y) => (y + 1.5) * 180 + 90;

async function run(rate) {
  const b = await launch();
  try {
    const page = await openGame(b.context, { scene: 'PlayScene', quest: '1', ads: 'none' });
    await pollUntil(page, (s) => s.board && !s.board.join('').includes('.'), { what: 'the first fill', timeout: 60000 });
    await page.waitForTimeout(500);
    const cdp = await b.context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.evaluate(() => {
      window.__phoneFrames = [];
      const note = (t) => { window.__phoneFrames.push(t); window.__phoneLoop = requestAnimationFrame(note); };
      window.__phoneLoop = requestAnimationFrame(note);
    });
    const end = Date.now() + seconds * 1000;
    let x = 2, y = 2, k = 0;
    while (Date.now() < end) {
      // A drag of six cells along a snake path, then the turn's removals and exchanges.
      const points = [[cellX(x), cellY(y)]];
      for (let i = 0; i < 6; i++, k++) {
        if (k % 3 === 2) y = y === 0 ? 1 : y === 4 ? 3 : y + (k % 2 ? 1 : -1);
        else x = x === 0 ? 1 : x === 5 ? 4 : x + ((k >> 2) % 2 ? 1 : -1);
        points.push([cellX(x), cellY(y)]);
      }
      await dragLogical(page, points, { stepMs: 60 });
      await page.waitForTimeout(1500);
    }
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
