// A hidden page (another tab, the phone's home screen) holds the game's clock: nothing moves while
// the player is away, and back on the page the game goes on from where it was.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launch, openGame, snapshot } from './browser.mjs';

const setVisibility = (page, state) =>
  page.evaluate((s) => {
    Object.defineProperty(document, 'visibilityState', { value: s, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);

describe('the game away', () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => {
    await browser.close();
  });

  test('hidden, the frames and the time stand still; shown again, they go on by ordinary frames', async () => {
    const page = await openGame(browser.context, { scene: 'TitleScene' });
    await page.waitForTimeout(300);
    await setVisibility(page, 'hidden');
    const away = await snapshot(page);
    await page.waitForTimeout(1500);
    const still = await snapshot(page);
    assert.equal(still.frame, away.frame, 'no frame ran while hidden');
    assert.equal(still.time, away.time);
    assert.equal((await page.evaluate(() => window.__pb.audio())).state === 'running', false);

    await setVisibility(page, 'visible');
    await page.waitForTimeout(500);
    const back = await snapshot(page);
    assert.ok(back.frame > still.frame + 5, 'the game goes on');
    // The second and a half away is not one long step: game time grows by the frames' lengths.
    assert.ok(back.time - still.time < 1.0, `game time moved ${back.time - still.time} s in half a second`);
    assert.deepEqual(page.__pbErrors, []);
  });
});
