// Shared by the page's tests: Debian's Chromium driven headless by playwright-core, a phone-sized
// page with touch, and helpers that go through window.__pb (the page's test hooks).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterEach, beforeEach } from 'node:test';
import { chromium } from 'playwright-core';

// The page under test: tools/web-tests.sh serves it and passes its address.
export const baseUrl = process.env.PB_WEB_URL || 'http://127.0.0.1:8080/';

function findChromium() {
  if (process.env.PB_CHROMIUM) return process.env.PB_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no Chromium found on PATH (install the Debian package chromium, or set PB_CHROMIUM)');
}

// A fresh browser with its own empty profile (so that no saved progress carries over); with
// `profile`, a browser on that folder instead, which is left as it was on closing (a player's next
// visit in a browser started again).
export async function launch({ profile: kept } = {}) {
  const profile = kept || mkdtempSync(path.join(os.tmpdir(), 'pb-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    // The machine's network is closed: no background connections, updates or sync.
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'],
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
    acceptDownloads: true,
  });
  const close = async () => {
    await context.close().catch(() => {});
    if (!kept) rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

// A fresh browser with its own empty profile for every test of the enclosing suite, so that no saved
// progress carries over; `.context` is the running test's.
export function freshBrowserEachTest() {
  const browser = { context: null };
  let current = null;
  beforeEach(async () => {
    current = await launch();
    browser.context = current.context;
  });
  afterEach(async () => {
    await current.close();
  });
  return browser;
}

// Opens the page with these query parameters and waits for its first drawn frame.
export function gameUrl(params = {}, hash = '') {
  const q = new URLSearchParams(params).toString();
  return baseUrl + (q ? '?' + q : '') + (hash ? '#' + hash : '');
}

// Opens the page with these query parameters and waits for its first drawn frame (or its error
// text, with allowError).
export async function openGame(context, params = {}, { page, hash = '', allowError = false } = {}) {
  page = page || context.pages()[0] || (await context.newPage());
  if (!page.__pbErrors) {
    page.__pbErrors = [];
    page.on('pageerror', (e) => page.__pbErrors.push(String(e)));
  }
  await page.goto(gameUrl(params, hash));
  await page.waitForFunction(() => window.__pb && (window.__pb.ready || window.__pb.errors.length > 0), null,
                             { timeout: 60000 });
  const pageErrors = await page.evaluate(() => window.__pb.errors);
  if (pageErrors.length && !allowError) throw new Error('the page failed: ' + pageErrors.join('; '));
  return page;
}

export const snapshot = (page) => page.evaluate(() => window.__pb.snapshot());

// Snapshots every `every` ms until check(snapshot, seen) is true; `seen` gathers the log lines,
// sounds and texts shown along the way (a snapshot only holds the log and sounds since the last).
export async function pollUntil(page, check, { timeout = 30000, every = 100, what = 'the page' } = {}) {
  const seen = { log: [], sounds: [], texts: new Set() };
  const end = Date.now() + timeout;
  for (;;) {
    const s = await snapshot(page);
    seen.log.push(...s.log.map((l) => l.text));
    seen.sounds.push(...s.sounds);
    for (const o of s.objects) if (o.active && o.text) seen.texts.add(o.text);
    if (check(s, seen)) return { snap: s, seen };
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last scene ${s.scene}`);
    await page.waitForTimeout(every);
  }
}
// Polls a check that runs in the page and may return a promise (the caches, a fetch, the clipboard)
// until it gives a true value. page.waitForFunction cannot take such a check: it takes the promise
// itself for a true value and returns at once.
export async function waitForAsync(page, check, arg, { timeout = 30000, every = 100, what = 'the page' } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await page.evaluate(check, arg)) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(every);
  }
}

// Where the game keeps its saved progress in the page's storage, and a save of the player's own
// written there as the game writes it (a slot of the progress store: its lines, keys sorted, under
// an FNV-1a 64 checksum). `page` must be on the page's origin and the game not yet started there.
export const SAVE_DIR = 'kaede-soft/puzzle-battle/';
export async function writeSavedProgress(page, values, generation = 1) {
  let text = `kaede-soft progress\nversion 1\ngeneration ${generation}\n`;
  for (const key of Object.keys(values).sort()) text += `${key}=${values[key]}\n`;
  let h = 0xcbf29ce484222325n;
  for (const byte of Buffer.from(text, 'utf8')) h = ((h ^ BigInt(byte)) * 0x100000001b3n) & 0xffffffffffffffffn;
  text += `checksum ${h.toString(16).padStart(16, '0')}\n`;
  await page.evaluate(([key, t]) => localStorage.setItem(key, t), [SAVE_DIR + 'progress.0', text]);
}

// The page's storage under the game's folder, as { name: text }, names without the folder.
export const storedEntries = (page) =>
  page.evaluate((prefix) => Object.fromEntries(Object.keys(localStorage).filter((k) => k.startsWith(prefix))
    .sort().map((k) => [k.slice(prefix.length), localStorage.getItem(k)])), SAVE_DIR);

// The player's own road to the lottery screen, from the page's own address (which plays on the
// player's save): the title's ガチャ button. The screen gives a new player their first coins as it
// starts (written, not yet saved).
export const LOTTERY_START_COINS = 1919;
export async function openLottery(context, { page, hash = '' } = {}) {
  page = await openGame(context, { ads: 'none' }, { page, hash });
  await waitForScene(page, 'TitleScene');
  await tapObject(page, 'GachaButton');
  await waitForScene(page, 'GachaScene');
  return page;
}

export const sceneName = (page) => page.evaluate(() => window.__pb.scene());
export const frameCount = (page) => page.evaluate(() => window.__pb.frame());

export async function waitForScene(page, name, timeout = 30000) {
  try {
    await page.waitForFunction((n) => window.__pb.scene() === n, name, { timeout });
  } catch (e) {
    // Say where the game stands instead, with its last log lines.
    const at = await page.evaluate(() => {
      const s = window.__pb.snapshot();
      return { scene: s.scene, frame: window.__pb.frame(), log: s.log.slice(-5).map((l) => l.text) };
    }).catch(() => null);
    e.message += at ? `; still on ${at.scene} at frame ${at.frame}, last log ${JSON.stringify(at.log)}` : '';
    throw e;
  }
}

// Waits until the snapshot shows an active object with this name (and, optionally, a check on it).
export async function waitForObject(page, name, { text, timeout = 30000 } = {}) {
  await page.waitForFunction(([n, t]) => {
    const s = window.__pb.snapshot();
    return s.objects.some((o) => o.name === n && o.active && (t === null || o.text === t));
  }, [name, text === undefined ? null : text], { timeout, polling: 100 });
  return findObject(await snapshot(page), name);
}

export function findObject(snap, name) {
  return snap.objects.find((o) => o.name === name && o.active);
}

// What the services show over the scene, of one kind ('banner', 'toast', ...), from a snapshot.
export const overlaysOf = (snap, kind) => snap.overlays.filter((o) => o.kind === kind);

// Whether two [x, y, w, h] rectangles overlap (touching edges do not).
export const meets = (a, b) => a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];

// An object's box from a snapshot as [x, y, w, h] (boxes are centred on the position).
export const boxOf = (o) => [o.x - o.size[0] / 2, o.y - o.size[1] / 2, o.size[0], o.size[1]];

// CSS pixels of a logical screen point (origin bottom-left).
export const toClient = (page, x, y) => page.evaluate(([a, b]) => window.__pb.toClient(a, b), [x, y]);

// A tap with a real touch (touchstart/touchend, and the pointer events that come with them).
export async function tapLogical(page, x, y) {
  const p = await toClient(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

export async function tapObject(page, name) {
  const o = await waitForObject(page, name);
  await tapLogical(page, o.x, o.y);
  return o;
}

// The same drag with the mouse's left button.
export async function mouseDragLogical(page, points, { stepMs = 50 } = {}) {
  const first = await toClient(page, points[0][0], points[0][1]);
  await page.mouse.move(first.x, first.y);
  await page.mouse.down();
  await page.waitForTimeout(stepMs);
  for (const [x, y] of points.slice(1)) {
    const p = await toClient(page, x, y);
    await page.mouse.move(p.x, p.y, { steps: 2 });
    await page.waitForTimeout(stepMs);
  }
  await page.mouse.up();
}

// A touch drag through logical screen points, held for `stepMs` at each (the game samples input
// once a frame, so every point must last a frame or more).
export async function dragLogical(page, points, { stepMs = 50 } = {}) {
  const cdp = await page.context().newCDPSession(page);
  const at = async (type, x, y) => {
    const p = await toClient(page, x, y);
    await cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1, radiusX: 1, radiusY: 1, force: 1 }],
    });
  };
  await at('touchStart', points[0][0], points[0][1]);
  await page.waitForTimeout(stepMs);
  for (const [x, y] of points.slice(1)) {
    await at('touchMove', x, y);
    await page.waitForTimeout(stepMs);
  }
  await at('touchEnd');
  await cdp.detach();
}
