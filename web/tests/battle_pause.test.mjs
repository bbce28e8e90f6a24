// The game in the player's hands on a phone-sized page with touch: the pause button and the page
// losing focus pause a battle, a phone turned sideways shows たてにしてね over the whole page instead
// of a thin strip, with the battle paused until the player goes on, and a thumb's tap beside a small
// button takes it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  findObject, freshBrowserEachTest, openGame, overlaysOf, pollUntil, snapshot, tapLogical, tapObject, waitForObject,
  waitForScene,
} from './browser.mjs';

const paused = (s) => overlaysOf(s, 'pause').length > 0;

async function openBattle(browser) {
  const page = await openGame(browser.context, { scene: 'PlayScene', quest: 1 });
  await waitForScene(page, 'PlayScene');
  await waitForObject(page, 'PauseButton');
  return page;
}

describe('a battle paused on a phone', () => {
  const browser = freshBrowserEachTest();

  test('the pause button and the page losing focus pause it; つづける goes on, time held meanwhile', async () => {
    const page = await openBattle(browser);
    await tapObject(page, 'PauseButton');
    const { snap: held } = await pollUntil(page, paused, { what: 'the pause panel' });
    assert.ok(findObject(held, 'ResumeButton') && findObject(held, 'RetireButton'));
    await page.waitForTimeout(800);
    const still = await snapshot(page);
    assert.equal(still.time, held.time, 'no game time passes while paused');
    assert.ok(still.frame > held.frame, 'the frames go on');
    await tapObject(page, 'ResumeButton');
    await pollUntil(page, (s) => !paused(s) && s.time > still.time, { what: 'the battle going on' });

    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await pollUntil(page, paused, { what: 'the pause after the page lost focus' });
    assert.deepEqual(page.__pbErrors, []);
  });

  test('sideways, たてにしてね covers the page and the battle pauses; upright, the panel waits', async () => {
    const page = await openBattle(browser);
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => window.__pb.sideways());
    const rotate = page.locator('#rotate');
    assert.ok(await rotate.isVisible());
    const box = await rotate.boundingBox();
    assert.ok(box.width >= 843 && box.height >= 389, `the whole page, got ${box.width}x${box.height}`);
    assert.match(await rotate.innerText(), /たてにしてね/);
    assert.equal(await page.locator('#game').evaluate((c) => getComputedStyle(c).visibility), 'hidden');
    const { snap } = await pollUntil(page, (s) => paused(s) && overlaysOf(s, 'rotate').length > 0,
                                     { what: 'the rotate and pause panels' });
    assert.equal(overlaysOf(snap, 'rotate')[0].text, 'たてにしてね');

    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForFunction(() => !window.__pb.sideways());
    assert.ok(!(await rotate.isVisible()));
    const upright = await snapshot(page);
    assert.equal(overlaysOf(upright, 'rotate').length, 0);
    assert.ok(paused(upright), 'the battle waits for the player');
    await tapObject(page, 'ResumeButton');
    await pollUntil(page, (s) => !paused(s), { what: 'the battle going on' });
    assert.deepEqual(page.__pbErrors, []);
  });

  test('a tap beside a small link button, inside its touch area, opens its link', async () => {
    await browser.context.addInitScript(() => {
      window.__opened = [];
      window.open = (...args) => {
        window.__opened.push(args);
        return null;
      };
    });
    const page = await openGame(browser.context, { scene: 'MenuScene', ads: 'none' });
    await waitForScene(page, 'MenuScene');
    const link = await waitForObject(page, 'TwitterButton');
    assert.deepEqual(link.touch, [126, 126]);
    // 58 px right of its centre: past its drawn half-width (50), within its touch area (63).
    await tapLogical(page, link.x + 58, link.y);
    await page.waitForFunction(() => window.__opened.length === 1);
    assert.equal((await page.evaluate(() => window.__pb.links)).length, 1);
  });
});
