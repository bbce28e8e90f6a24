// What the game wrote without a flush of its own (the result screen's doubled experience) is saved
// when the page goes to the background or is left: a reload finds it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { freshBrowserEachTest, openGame, pollUntil, snapshot, tapLogical, tapObject, waitForScene } from './browser.mjs';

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

// The result screen of quest 1 (level 2 with 10 points saved at its start), then its rewarded ad
// watched to the end and closed: 120 points written, not flushed.
async function rewardWritten(page) {
  await waitForScene(page, 'ClearScene');
  await pollUntil(page, (s) => s.progress.nowExp === 10, { what: 'the result saved' });
  assert.equal((await stored(page)).nowExp, 10);
  await tapObject(page, 'RewardButton');
  // The simulated rewarded ad: five seconds, then its close button (top right of the advert).
  await page.waitForTimeout(5600);
  await tapLogical(page, 930, 1680);
  await pollUntil(page, (s) => s.progress.nowExp === 120, { what: 'the doubled experience' });
  assert.equal((await stored(page)).nowExp, 10, 'the reward is written, not yet saved');
}

describe('saving when the page is hidden or left', () => {
  const browser = freshBrowserEachTest();
  // A 9:16 phone, so that the advert's close button is where rewardWritten taps.
  const open = async (params) => {
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    await page.setViewportSize({ width: 360, height: 640 });
    return openGame(browser.context, params, { page });
  };

  test('the doubled experience of the rewarded ad outlives a reload', async () => {
    const page = await open({ scene: 'ClearScene', quest: '1' });
    await rewardWritten(page);
    // Reload the bare page (the title), so that no result screen adds to what was saved.
    await page.evaluate(() => history.replaceState(history.state, '', location.pathname));
    await page.reload();
    await page.waitForFunction(() => window.__pb && window.__pb.ready);
    const snap = await snapshot(page);
    assert.equal(snap.progress.nowExp, 120, JSON.stringify(snap.progress));
    assert.equal(snap.progress.expLevel, 2);
    assert.deepEqual(page.__pbErrors, []);
  });

  test('a page going to the background saves what is pending at once', async () => {
    const page = await open({ scene: 'ClearScene', quest: '1' });
    await rewardWritten(page);
    // As when the player switches tabs or goes to the phone's home screen.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    assert.equal((await stored(page)).nowExp, 120);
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
