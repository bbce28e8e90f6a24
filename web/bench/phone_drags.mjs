// The phone-paced battle that phone_battle.mjs times and phone_profile.mjs profiles: a fresh page's
// battle, its first board waited for, the CPU slowed over CDP; then drags of a piece six cells along
// a snake path on the board, with the turn's removals and exchanges in between.
import { dragLogical, openGame, pollUntil } from '../tests/browser.mjs';

const cellX = (x) => x * 180 + 90, cellY = (y) => (y + 1.5) * 180 + 90;

// The battle's page and its CDP session, the CPU slowed `rate` times.
export async function openPhoneBattle(context, rate) {
  const page = await openGame(context, { scene: 'PlayScene', quest: '1', ads: 'none' });
  await pollUntil(page, (s) => s.board && !s.board.join('').includes('.'), { what: 'the first fill', timeout: 60000 });
  await page.waitForTimeout(500);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  return { page, cdp };
}

// Drags for about `seconds` seconds.
export async function dragFor(page, seconds) {
  const end = Date.now() + seconds * 1000;
  let x = 2, y = 2, k = 0;
  while (Date.now() < end) {
    const points = [[cellX(x), cellY(y)]];
    for (let i = 0; i < 6; i++, k++) {
      if (k % 3 === 2) y = y === 0 ? 1 : y === 4 ? 3 : y + (k % 2 ? 1 : -1);
      else x = x === 0 ? 1 : x === 5 ? 4 : x + ((k >> 2) % 2 ? 1 : -1);
      points.push([cellX(x), cellY(y)]);
    }
    await dragLogical(page, points, { stepMs: 60 });
    await page.waitForTimeout(1500);
  }
}
