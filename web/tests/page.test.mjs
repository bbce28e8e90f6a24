// The page on a phone: the title appears where the game draws it, taps reach the game's buttons,
// and a quest starts through the title and the quest list.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';

import {
  findObject, freshBrowserEachTest, openGame, pollUntil, snapshot, tapLogical, tapObject, waitForObject, waitForScene,
} from './browser.mjs';

// The canvas pixel (RGBA) under a logical screen point (origin bottom-left).
const pixelAt = (page, x, y) =>
  page.evaluate(([lx, ly]) => {
    const c = document.getElementById('game');
    return Array.from(c.getContext('2d').getImageData(Math.round(lx), Math.round(c.height - ly), 1, 1).data);
  }, [x, y]);

describe('the page on a phone', () => {
  const browser = freshBrowserEachTest();

  test('the title appears, drawn the right way up on the whole of the phone\'s screen', async () => {
    const page = await openGame(browser.context, { ads: 'none' });
    assert.equal(await page.locator('#loading').count(), 0, 'the loading text is gone after the first frame');
    await waitForScene(page, 'TitleScene');
    await waitForObject(page, 'TitleLogo', { text: 'パズルバトル' });

    // The game's screen is made in the phone's shape (1080 wide, 19.5:9) and fills the page.
    const size = await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
    assert.deepEqual(size, [1080, 2337]);
    const box = await page.locator('#game').boundingBox();
    assert.ok(Math.abs(box.width - 390) <= 1 && Math.abs(box.height - 844) <= 1, `the whole page, got ${box.width}x${box.height}`);
    assert.ok(Math.abs(box.x) <= 1 && Math.abs(box.y) <= 1, 'from its corner');

    // The quest button is drawn in its own colour at its own place (logical y up, canvas y down).
    const button = findObject(await snapshot(page), 'QuestButton');
    assert.ok(button && button.color, 'the title has a quest button with a colour');
    const expected = button.color.slice(0, 3).map((v) => Math.round(v * 255));
    const got = await pixelAt(page, button.x, button.y + button.size[1] * 0.3);
    for (let i = 0; i < 3; i++) {
      assert.ok(Math.abs(got[i] - expected[i]) <= 12, `button colour ${expected} at its place, got ${got}`);
    }
    assert.deepEqual(page.__pbErrors, []);
  });

  test('a quest starts: the title\'s quest button, then the first quest in the list', async () => {
    const page = await openGame(browser.context, { ads: 'none' });
    await waitForScene(page, 'TitleScene');
    await page.waitForTimeout(500);  // the title's board drops in; the buttons work from the start
    await tapObject(page, 'QuestButton');
    await waitForScene(page, 'QuestScene');
    // The quest list's buttons are made from their template: the first one is quest 1.
    await waitForObject(page, 'NameText');
    const s = await snapshot(page);
    const first = s.objects.find((o) => o.active && o.name === 'QuestButton' && o.path.includes('Content'));
    assert.ok(first, 'the quest list shows a quest button');
    await tapLogical(page, first.x, first.y);
    await waitForScene(page, 'PlayScene', 60000);
    // The first quest's enemy, named once the battle's first frame has read its record.
    const quest1 = JSON.parse(readFileSync(new URL('../../content/characters/1.json', import.meta.url), 'utf8'));
    const named = (o) => o.active && o.name === 'EnemyName' && o.text === quest1.characterName;
    await pollUntil(page, (snap) => snap.objects.some(named), { what: `the enemy's name ${quest1.characterName}` });
    assert.deepEqual(page.__pbErrors, []);
  });

  test('sound held back by the browser starts with the first touch, the music with it', async () => {
    // This Chromium lets sound out at once; a phone's holds it until the player touches the page.
    await browser.context.addInitScript(() => {
      const Real = window.AudioContext;
      window.AudioContext = class extends Real {
        constructor(...args) {
          super(...args);
          this.suspend();
        }
      };
    });
    const page = await openGame(browser.context, { ads: 'none' });
    await waitForScene(page, 'TitleScene');
    await page.waitForFunction(() => window.__pb.audio().state === 'suspended');
    await page.waitForFunction(() => window.__pb.audio().loops === 1);  // the title's music, waiting
    const logo = await waitForObject(page, 'TitleLogo');
    await tapLogical(page, logo.x, logo.y);
    await page.waitForFunction(() => window.__pb.audio().state === 'running', null, { timeout: 5000 });
    assert.equal((await page.evaluate(() => window.__pb.audio())).loops, 1, 'the music plays on');
    assert.deepEqual(page.__pbErrors, []);
  });

  test('a bad setting in the address is shown on the page, not played', async () => {
    const page = await openGame(browser.context, { seed: 'many' }, { allowError: true });
    const errors = await page.evaluate(() => window.__pb.errors);
    assert.equal(errors.length, 1);
    assert.match(errors[0], /seed/);
    await assert.doesNotReject(page.locator('#error').waitFor({ state: 'visible' }));
    assert.match(await page.locator('#error').innerText(), /エラー[\s\S]*seed/);
    assert.equal(await page.evaluate(() => window.__pb.frames), 0, 'no frame was run');
  });
});
