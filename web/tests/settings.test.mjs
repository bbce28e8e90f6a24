// The settings screen in the browser: its changes are kept in the page's storage across visits,
// and the vibration row is there only where the device can vibrate.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { findObject, launch, openGame, snapshot, tapObject, waitForObject } from './browser.mjs';

describe('settings in the browser', () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => {
    await browser.close();
  });

  test('a volume set is kept for the next visit; vibration is offered where the device vibrates', async () => {
    const page = await openGame(browser.context, { scene: 'SettingsScene' });
    await waitForObject(page, 'MusicValue', { text: '10' });
    await tapObject(page, 'MusicMinus');
    await waitForObject(page, 'MusicValue', { text: '9' });
    await tapObject(page, 'EffectsMinus');
    await waitForObject(page, 'EffectsValue', { text: '9' });
    const canVibrate = await page.evaluate(
      () => typeof navigator.vibrate === 'function' && ((navigator.maxTouchPoints || 0) > 0 || 'ontouchstart' in window));
    assert.equal(Boolean(findObject(await snapshot(page), 'VibrationRow')), canVibrate);

    await page.reload();
    await page.waitForFunction(() => window.__pb && window.__pb.ready);
    await waitForObject(page, 'MusicValue', { text: '9' });
    await waitForObject(page, 'EffectsValue', { text: '9' });
    assert.deepEqual(page.__pbErrors, []);
  });

  test('the battle settings are tapped on a phone and kept for the next visit', async () => {
    const page = await openGame(browser.context, { scene: 'SettingsScene' });
    await waitForObject(page, 'TapMoveToggle', { text: 'オフ' });
    const chosen = findObject(await snapshot(page), 'Speed100').color;
    await tapObject(page, 'Speed200');
    await tapObject(page, 'MoveSeconds15');
    await tapObject(page, 'TapMoveToggle');
    await tapObject(page, 'ReduceMotionToggle');
    await waitForObject(page, 'ReduceMotionToggle', { text: 'オン' });

    await page.reload();
    await page.waitForFunction(() => window.__pb && window.__pb.ready);
    await waitForObject(page, 'TapMoveToggle', { text: 'オン' });
    await waitForObject(page, 'ReduceMotionToggle', { text: 'オン' });
    const snap = await snapshot(page);
    assert.deepEqual(findObject(snap, 'Speed200').color, chosen);
    assert.deepEqual(findObject(snap, 'MoveSeconds15').color, chosen);
    assert.notDeepEqual(findObject(snap, 'Speed100').color, chosen);
    assert.deepEqual(page.__pbErrors, []);
  });
});
