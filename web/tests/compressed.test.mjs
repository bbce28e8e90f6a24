// The page arrives compressed: the build writes a compressed copy beside each file that shrinks
// (web/compress.mjs) and the local server sends the one the browser takes, saying so.
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { describe, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { acceptedEncodings } from '../serve.mjs';
import { baseUrl, freshBrowserEachTest, openGame } from './browser.mjs';

// One request to the test's server: status, headers and the body as sent.
function get(file, acceptEncoding, method = 'GET') {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === undefined ? {} : { 'Accept-Encoding': acceptEncoding };
    const req = request(new URL(file, baseUrl), { method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

const decode = { br: brotliDecompressSync, gzip: gunzipSync };

describe('the page served compressed', () => {
  const browser = freshBrowserEachTest();

  test('the encoding is the best one the request takes', () => {
    const cases = [
      ['gzip, deflate, br', ['br', 'gzip']],
      ['gzip', ['gzip']],
      ['br;q=0, gzip', ['gzip']],
      ['BR;Q=0.5', ['br']],
      ['*', ['br', 'gzip']],
      ['*;q=0, gzip', ['gzip']],
      ['identity', []],
      ['', []],
      [undefined, []],
    ];
    for (const [header, encodings] of cases) assert.deepEqual(acceptedEncodings(header), encodings, String(header));
  });

  test('each file comes as the copy the browser takes, the same bytes once decoded', async () => {
    for (const file of ['game.wasm', 'game.js', 'index.html', 'sw.js', 'manifest.webmanifest']) {
      const plain = await get(file);
      assert.equal(plain.status, 200, file);
      assert.equal(plain.headers['content-encoding'], undefined, `${file} as it is, asked for without an encoding`);
      assert.equal(plain.headers.vary, 'Accept-Encoding', file);
      for (const [asked, sent] of [['gzip, deflate, br', 'br'], ['gzip, deflate', 'gzip'], ['br;q=0, gzip', 'gzip']]) {
        const r = await get(file, asked);
        assert.equal(r.headers['content-encoding'], sent, `${file} for "${asked}"`);
        assert.equal(r.headers.vary, 'Accept-Encoding', file);
        assert.equal(Number(r.headers['content-length']), r.body.length, file);
        assert.ok(r.body.length < plain.body.length, `${file} is smaller ${sent}`);
        assert.ok(decode[sent](r.body).equals(plain.body), `${file} decodes to the file`);
        const head = await get(file, asked, 'HEAD');
        assert.equal(head.headers['content-encoding'], sent, `HEAD ${file}`);
        assert.equal(head.headers['content-length'], r.headers['content-length'], `HEAD ${file}`);
      }
    }
    // Each copy has a validator of its own: a browser holding it is told it is still the same.
    const br = await get('game.wasm', 'br'), gz = await get('game.wasm', 'gzip');
    assert.ok(br.headers.etag && gz.headers.etag && br.headers.etag !== gz.headers.etag, 'an ETag for each copy');
    const again = await new Promise((resolve, reject) => {
      request(new URL('game.wasm', baseUrl), { headers: { 'Accept-Encoding': 'br', 'If-None-Match': br.headers.etag } },
              (res) => { res.resume(); res.on('end', () => resolve(res)); }).on('error', reject).end();
    });
    assert.equal(again.statusCode, 304, 'the copy the browser holds is not sent again');
    assert.equal((await get('game.wasm', 'gzip')).body.length, gz.body.length, 'another copy is sent whole');
    // A picture is compressed already: it has no other copy.
    const icon = await get('icons/icon-192.png', 'gzip, br');
    assert.equal(icon.headers['content-encoding'], undefined);
    assert.equal(icon.headers['content-type'], 'image/png');
  });

  test('the browser gets the page compressed and plays it', async () => {
    const sent = {};
    browser.context.on('response', async (r) => {
      const name = new URL(r.url()).pathname;
      if (['/', '/game.js', '/game.wasm'].includes(name)) sent[name] = (await r.allHeaders())['content-encoding'];
    });
    const page = await openGame(browser.context, { ads: 'none' });
    for (const name of ['/', '/game.js', '/game.wasm']) assert.match(String(sent[name]), /^(br|gzip)$/, `${name}: ${sent[name]}`);
    assert.deepEqual(page.__pbErrors, []);
  });
});
