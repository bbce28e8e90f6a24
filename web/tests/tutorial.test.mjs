// The first battle's lesson in the browser: a new player's battle shows it (a finger on a short
// route and its line), a tap on スキップ ends it, and the next visit's battle has none.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { freshBrowserEachTest, openGame, overlaysOf, pollUntil, snapshot, tapObject } from './browser.mjs';

describe('the first battle\'s lesson in the browser', () => {
  const browser = freshBrowserEachTest();

  test('shown to a new player, skipped by a tap, not shown again', async () => {
    const params = { scene: 'PlayScene', quest: '1', ads: 'none', seed: '3' };
    const page = await openGame(browser.context, params);
    const { snap } = await pollUntil(page, (s) => overlaysOf(s, 'tutorial').length === 1, { what: 'the lesson' });
    assert.equal(overlaysOf(snap, 'tutorial')[0].text, '指でピースを動かして、3つならべよう');
    await tapObject(page, 'TutorialSkipButton');
    await pollUntil(page, (s) => overlaysOf(s, 'tutorial').length === 0, { what: 'the lesson skipped' });

    await page.reload();
    await page.waitForFunction(() => window.__pb && window.__pb.ready);
    await pollUntil(page, (s) => s.board && !s.board.join('').includes('.'), { what: 'the first fill' });
    await page.waitForTimeout(1500);
    const again = await snapshot(page);
    assert.deepEqual(overlaysOf(again, 'tutorial'), []);
    assert.ok(!again.objects.some((o) => o.name === 'TutorialSkipButton'));
    assert.deepEqual(page.__pbErrors, []);
  });
});
