// The battle in the browser: a touch or mouse drag swaps pieces and the cascade counts its combos;
// a won battle reaches the result screen, whose saved progress outlives a reload.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  boxOf, dragLogical, findObject, freshBrowserEachTest, meets, mouseDragLogical, openGame, overlaysOf, pollUntil, snapshot,
  tapObject, waitForScene,
} from './browser.mjs';

// No line of three anywhere; moving the red piece at column 3 of the bottom row one cell to the
// left lines up three reds.
const BOARD = 'BGYKMB/GYKMBG/YKMBGY/KMBGYK/RRGRMB';
const cell = (col, row) => [90 + 180 * col, 360 + 180 * row];  // centres of the board's cells
const full = (s) => s.board && !s.board.join('').includes('.');
const SLOT = 'kaede-soft/puzzle-battle/progress.';
// The values the result screen saves.
const savedValues = (p) => ({ playerLevel: p.playerLevel, nowExp: p.nowExp, expLevel: p.expLevel });

const storedSlots = (page) =>
  page.evaluate((prefix) => Object.keys(localStorage).filter((k) => k.startsWith(prefix)).sort()
    .map((k) => [k, localStorage.getItem(k)]), SLOT);

const enemyHp = (s) => Number((s.objects.find((o) => o.active && o.name === 'EnemyHPText') || {}).text?.replace(/\D+/g, ''));

// The enemy's hit points once its bar has stopped moving.
async function settledEnemyHp(page) {
  let last = enemyHp(await snapshot(page));
  for (let still = 0; still < 5;) {
    await page.waitForTimeout(200);
    const now = enemyHp(await snapshot(page));
    still = now === last ? still + 1 : 0;
    last = now;
  }
  return last;
}

// Wins the battle: the left-arrow shortcut (a four-combo attack) until the enemy has no hit points
// left, then a real turn (the drag that lines up three reds), whose end finds the enemy beaten.
async function winBattle(page) {
  for (let i = 0; i < 20 && (await settledEnemyHp(page)) > 0; i++) await page.keyboard.press('ArrowLeft');
  assert.equal(await settledEnemyHp(page), 0, 'the shortcut took all the hit points');
  await dragLogical(page, [cell(3, 0), [540, 360], cell(2, 0)], { stepMs: 80 });
}

describe('the battle in the browser', () => {
  const browser = freshBrowserEachTest();

  for (const [how, drag] of [['touch', dragLogical], ['mouse', mouseDragLogical]]) {
    test(`a ${how} drag swaps the pieces and the cascade shows its combo`, async () => {
      const page = await openGame(browser.context, { scene: 'PlayScene', quest: '1', board: BOARD, ads: 'none' });
      const { snap } = await pollUntil(page, full, { what: 'the first fill' });
      assert.deepEqual(snap.board, BOARD.split('/'), 'the fixed board is the first fill');
      await page.waitForTimeout(500);

      await drag(page, [cell(3, 0), [540, 360], cell(2, 0)], { stepMs: 80 });
      const { seen } = await pollUntil(page, (s, seen) => seen.texts.has('1コンボ!'), { what: 'the combo text' });
      assert.ok(seen.sounds.includes('se_combo'), `the combo sounds (heard ${seen.sounds})`);
      assert.notDeepEqual((await snapshot(page)).board, BOARD.split('/'), 'the three reds were taken away');
      assert.deepEqual(page.__pbErrors, []);
    });
  }

  // A phone held upright, and a wide desktop window: the page scales the same screen into both.
  for (const viewport of [{ width: 390, height: 844 }, { width: 1280, height: 600 }]) {
    test(`with ads on, the road to a battle leaves the choice buttons clear of the banner (${viewport.width}x${viewport.height})`, async () => {
      const page = await openGame(browser.context, {});
      await page.setViewportSize(viewport);
      await waitForScene(page, 'TitleScene');
      await tapObject(page, 'QuestButton');
      await waitForScene(page, 'QuestScene');
      await tapObject(page, 'QuestButton');
      await waitForScene(page, 'PlayScene', 60000);
      const { snap } = await pollUntil(page, (s) => findObject(s, 'HealButton') && full(s),
                                       { what: 'the choice buttons', timeout: 60000 });
      const [banner] = overlaysOf(snap, 'banner');
      assert.ok(banner, 'the banner stays up in the battle');
      for (const name of ['AtackButton', 'HealButton'])
        assert.ok(!meets(boxOf(findObject(snap, name)), banner.rect), `${name} clear of the banner`);
      // A real tap on heal chooses it (its picture turns opaque) and picks up no piece.
      await tapObject(page, 'HealButton');
      await pollUntil(page, (s) => findObject(s, 'HealButton')?.color[3] === 1, { what: 'heal chosen' });
      assert.ok(findObject(await snapshot(page), 'AtackButton'), 'the buttons are still shown');
      assert.deepEqual(page.__pbErrors, []);
    });
  }

  test('a won battle reaches the result screen, and its progress is still there after a reload', async () => {
    // The player's own road to a battle: a link (an address that opens a battle) would play on a
    // copy of the saved progress and save nothing.
    const page = await openGame(browser.context, { ads: 'none' });
    await waitForScene(page, 'TitleScene');
    await tapObject(page, 'QuestButton');
    await waitForScene(page, 'QuestScene');
    await tapObject(page, 'QuestButton');
    await waitForScene(page, 'PlayScene', 60000);
    await pollUntil(page, (s) => findObject(s, 'AtackButton') && full(s), { what: 'the first fill', timeout: 60000 });
    await page.waitForTimeout(500);
    await winBattle(page);
    await waitForScene(page, 'ClearScene', 60000);

    // The result screen saves as it starts; wait for the browser to hold what the game holds.
    await pollUntil(page, (s) => s.progress.nowExp !== undefined, { what: 'the result screen\'s progress' });
    await page.waitForFunction((prefix) => Object.keys(localStorage).some((k) => k.startsWith(prefix)), SLOT);
    const slots = await storedSlots(page);
    assert.ok(slots.length >= 1 && slots.length <= 2);
    for (const [, text] of slots) assert.match(text, /^kaede-soft progress\nversion 1\ngeneration \d+\n[\s\S]*checksum [0-9a-f]{16}\n$/);
    const saved = savedValues((await snapshot(page)).progress);
    assert.equal(saved.playerLevel, 2, 'the first quest won opens the second');

    await page.reload();
    await page.waitForFunction(() => window.__pb && window.__pb.ready);
    assert.deepEqual(savedValues((await snapshot(page)).progress), saved, 'the same progress after the reload');
    assert.deepEqual(page.__pbErrors, []);
  });
});
