// The route hint in the browser: a practice battle shows it over the board whatever the setting,
// worked out in slices of the page's frames, and picking up a piece takes it away.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { freshBrowserEachTest, openGame, pollUntil, snapshot, toClient } from './browser.mjs';

// One swap from ten lines: the bottom-left pair swapped back.
const TEN_AWAY = 'RRRGGG/BBBYYY/KKKMMM/BRRGGG/RBBYYY';
const cell = (col, row) => [90 + 180 * col, 360 + 180 * row];
const full = (s) => s.board && !s.board.join('').includes('.');

describe('the route hint in the browser', () => {
  const browser = freshBrowserEachTest();

  test('a practice battle shows the route over the board, and a pick-up takes it away', async () => {
    const page = await openGame(browser.context,
                                { scene: 'PlayScene', quest: '1', board: TEN_AWAY, ads: 'none', practice: '1' });
    const { snap } = await pollUntil(page, (s) => s.hint?.shown, { what: 'the hint' });
    assert.deepEqual(snap.board, TEN_AWAY.split('/'));
    assert.deepEqual(snap.hint.cells, [[0, 0], [0, 1]], 'the swap back that makes ten lines');
    assert.ok(!snap.objects.some((o) => o.name === 'RouteHint'), 'listed apart from the battle');

    // Held without letting go: the hint is gone while the piece is up.
    const p = await toClient(page, ...cell(3, 3));
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await pollUntil(page, (s) => s.hint && !s.hint.shown, { what: 'the hint taken away' });
    await page.mouse.up();
    assert.deepEqual(page.__pbErrors, []);
  });

  test('an ordinary battle has no hint while the setting is off', async () => {
    const page = await openGame(browser.context, { scene: 'PlayScene', quest: '1', board: TEN_AWAY, ads: 'none' });
    await pollUntil(page, full, { what: 'the first fill' });
    await page.waitForTimeout(1500);
    const snap = await snapshot(page);
    assert.equal(snap.hint, undefined);
    assert.deepEqual(page.__pbErrors, []);
  });
});
