// A shared board in the browser: ?board=...&route=... opens the battle on that board and plays the
// route once for the player to see; a malformed link opens nothing and says why on one line.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { freshBrowserEachTest, openGame, overlaysOf, pollUntil, snapshot } from './browser.mjs';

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
});
