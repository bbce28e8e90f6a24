// What the game wrote without a flush of its own (the lottery screen's first coins) is saved when the
// page goes to the background or is left: a reload finds it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { freshBrowserEachTest, LOTTERY_START_COINS, openLottery, pollUntil, snapshot } from './browser.mjs';

const SLOT = 'kaede-soft/puzzle-battle/progress.';

// The values of the newest saved slot, as the next visit would read them.
const stored = (page) =>
  page.evaluate((prefix) => {
    let best = null;
    for (const k of Object.keys(localStorage)) {
      if (!/^\d$/.test(k.slice(prefix.length)) || !k.startsWith(prefix)) continue;
      const text = localStorage.getItem(k);
      const gen = Number((/\ngeneration (\d+)\n/.exec(text) || [])[1]);
      if (best === null || gen > best.gen) best = { gen, text };
    }
    const values = {};
    if (best) for (const [, key, v] of best.text.matchAll(/^(\w+)=(-?\d+)$/gm)) values[key] = Number(v);
    return values;
  }, SLOT);

// The lottery screen reached from the title: a new player's first coins written, not saved.
async function coinsWritten(context) {
  const page = await openLottery(context);
  await pollUntil(page, (s) => s.progress.coin === LOTTERY_START_COINS, { what: 'the first coins' });
  assert.equal((await stored(page)).coin, undefined, 'the coins are written, not yet saved');
  return page;
}

describe('saving when the page is hidden or left', () => {
  const browser = freshBrowserEachTest();
  test('the first coins of the lottery screen outlive a reload', async () => {
    const page = await coinsWritten(browser.context);
    // Reload the bare page (the title), so that no lottery screen adds to what was saved.
    await page.evaluate(() => history.replaceState(history.state, '', location.pathname));
    await page.reload();
    await page.waitForFunction(() => window.__pb && window.__pb.ready);
    const snap = await snapshot(page);
    assert.equal(snap.progress.coin, LOTTERY_START_COINS, JSON.stringify(snap.progress));
    assert.deepEqual(page.__pbErrors, []);
  });

  test('a page going to the background saves what is pending at once', async () => {
    const page = await coinsWritten(browser.context);
    // As when the player switches tabs or goes to the phone's home screen.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    assert.equal((await stored(page)).coin, LOTTERY_START_COINS);
    // Back on the page, the game goes on.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const frame = await page.evaluate(() => window.__pb.frame());
    await page.waitForTimeout(300);
    assert.ok((await page.evaluate(() => window.__pb.frame())) > frame, 'the game goes on');
    assert.deepEqual(page.__pbErrors, []);
  });
});
