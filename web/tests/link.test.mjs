// A shared board in the browser: ?board=...&route=... opens the battle on that board and plays the
// route once for the player to see; a malformed link opens nothing and says why on one line.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  dragLogical, freshBrowserEachTest, openGame, overlaysOf, pollUntil, snapshot, tapObject, waitForScene,
} from './browser.mjs';

const BOARD = 'RRGBYKBGYKMRGYKMRBYKMRBGKMRBGY';
const ROWS = ['RRGBYK', 'BGYKMR', 'GYKMRB', 'YKMRBG', 'KMRBGY'];
const NOTICE = '共有された盤面です：ルートを再生します';

describe('board links in the browser', () => {
  const browser = freshBrowserEachTest();

  test('a link opens the battle on its board and plays its route, then the board is the player\'s', async () => {
    const page = await openGame(browser.context, { board: BOARD, route: '23ULLD', ads: 'none' });
    // Every board the page shows along the way, in order, and whether the notice came up.
    const boards = [];
    let noticed = false;
    await pollUntil(page, (s) => {
      assert.equal(s.scene, 'PlayScene');
      const b = s.board.join('/');
      if (boards[boards.length - 1] !== b) boards.push(b);
      noticed ||= overlaysOf(s, 'toast').some((t) => t.text === NOTICE);
      return boards.length > 2 && b === ROWS.join('/');
    }, { every: 50, timeout: 30000, what: 'the route played and undone' });
    const link = ROWS.join('/');
    assert.ok(boards.includes(link), boards.join(' | '));
    const played = boards.slice(boards.indexOf(link) + 1, -1);
    assert.ok(played.length >= 2, `the route seen step by step: ${boards.join(' | ')}`);
    // Up first: the yellow of column 2, row 3 goes into the top row; the piece ends at column 0, row 3.
    assert.ok(played.some((b) => b.startsWith('RRYBYK/')), played.join(' | '));
    assert.ok(played.some((b) => b.startsWith('BRRBYK/YGGKMR/')), played.join(' | '));
    assert.ok(noticed, 'the notice told the player what plays');
    // The battle then waits for the player: the attack and heal buttons are up.
    const s = await snapshot(page);
    assert.ok(s.objects.some((o) => o.active && o.name === 'AtackButton'));
    assert.deepEqual(page.__pbErrors, []);
  });

  test('a malformed link opens nothing and says why, on screen and on the console, in one line', async () => {
    const messages = [];
    const page = await browser.context.newPage();
    page.on('console', (m) => messages.push([m.type(), m.text()]));
    await openGame(browser.context, { board: 'RRGBYK', route: '23U', ads: 'none' }, { page });
    const reason = '盤面は30文字です（6文字でした）';
    const { snap } = await pollUntil(page, (s) => overlaysOf(s, 'toast').some((t) => t.text === reason),
                                     { what: 'the reason on screen' });
    const [toast] = overlaysOf(snap, 'toast');
    assert.ok(toast.rect[3] < 150, 'one line');
    assert.notEqual(snap.scene, 'PlayScene');
    assert.deepEqual(messages.filter(([type]) => type === 'error'), [['error', 'link: ' + reason]]);
    assert.deepEqual(page.__pbErrors, []);
  });

  test('the result screen shares the battle\'s best move as the share sheet\'s link, the text unchanged', async () => {
    // A share sheet that only records what it was given.
    await browser.context.addInitScript(() => {
      window.__sheet = [];
      navigator.share = (data) => {
        window.__sheet.push(data);
        return Promise.resolve();
      };
    });
    // No line anywhere; the red at column 3 of the bottom row moved one cell left lines up three.
    const rows = 'BGYKMB/GYKMBG/YKMBGY/KMBGYK/RRGRMB';
    const page = await openGame(browser.context, { scene: 'PlayScene', quest: '1', board: rows, ads: 'none' });
    await pollUntil(page, (s) => s.board && !s.board.join('').includes('.'), { what: 'the first fill' });
    await page.waitForTimeout(500);
    // The left-arrow shortcut attacks without a move until the enemy is nearly beaten; the one real
    // drag then wins the battle.
    const hp = (s) => Number((s.objects.find((o) => o.active && o.name === 'EnemyHPText') || {}).text?.replace(/\D+/g, ''));
    for (let i = 0; i < 20 && hp(await snapshot(page)) > 0; i++) {
      await page.keyboard.press('ArrowLeft');
      await page.waitForTimeout(1500);
    }
    const cell = (col, row) => [90 + 180 * col, 360 + 180 * row];
    await dragLogical(page, [cell(3, 0), [540, 360], cell(2, 0)], { stepMs: 80 });
    await waitForScene(page, 'ClearScene', 60000);
    // The battle is kept in the page's storage, beside the saved progress.
    const kept = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.includes('replays/'))
      .map((k) => [k, localStorage.getItem(k).split('\n').slice(0, 4)]));
    assert.deepEqual(kept.map(([k]) => k.replace(/^.*replays\//, '')), ['battle-01.replay']);
    const [head, sequence, build, scene] = kept[0][1];
    assert.deepEqual([head, sequence, scene], ['puzzle-battle replay 2', 'sequence 1', 'scene PlayScene']);
    assert.match(build, /^build \d+\.\d+\.\d+$/, 'the build that recorded it');
    await tapObject(page, 'ShareButton');
    await page.waitForFunction(() => window.__sheet.length === 1, null, { timeout: 10000 });
    const [given] = await page.evaluate(() => window.__sheet);
    const [handed] = await page.evaluate(() => window.__pb.shares);
    assert.equal(given.text, handed.text, 'the text as the game has it');
    assert.match(given.text, /https:\/\/play\.example\.com\/store\/apps\/details\?id=[\w.]+$/, 'ending with the store link');
    assert.equal(given.url, 'https://kaede-soft.example.com/puzzle-battle/play/?board=' + rows.replaceAll('/', '') +
                 '&route=30L');
    assert.deepEqual(page.__pbErrors, []);
  });
});
