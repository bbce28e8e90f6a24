// Serves the built page (build/web/out) on 127.0.0.1: a small static server with the right types
// (WebAssembly must come as application/wasm). Only files inside the folder are served. A file with
// a compressed copy beside it (FILE.br, FILE.gz: web/compress.mjs) is sent as that copy when the
// browser takes its encoding (brotli first).
//   node web/serve.mjs [--port N] [--root DIR]     (port 0 picks a free port)
// Prints "serving http://127.0.0.1:PORT/" once it listens.
import { createServer } from 'node:http';
import { createReadStream, promises as fs, realpathSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json; charset=utf-8',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml',
  '.css': 'text/css; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

// The encodings a request's Accept-Encoding takes, among br and gzip, best first ("br;q=0" refuses).
export function acceptedEncodings(header) {
  const q = {};
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const qp = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    const value = qp ? Number(qp.slice(2)) : 1;
    q[name] = Number.isFinite(value) ? value : 0;
  }
  const take = (e) => (e in q ? q[e] : (q['*'] ?? 0)) > 0;
  return ['br', 'gzip'].filter(take);
}

const encodingFiles = { br: '.br', gzip: '.gz' };

function usage(msg) {
  if (msg) console.error(`serve: ${msg}`);
  console.error('usage: node web/serve.mjs [--port N] [--root DIR]');
  process.exit(2);
}

export function parseArgs(argv) {
  const opt = { port: 8080, root: path.resolve(here, '..', 'build', 'web', 'out') };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) usage(`${a} needs a value`);
      return argv[++i];
    };
    if (a === '--port' || a === '-p') {
      const v = value();
      if (!/^\d+$/.test(v) || Number(v) > 65535) usage(`--port takes a number from 0 to 65535, not '${v}'`);
      opt.port = Number(v);
    } else if (a === '--root') {
      opt.root = path.resolve(value());
    } else if (a === '--help' || a === '-h') {
      usage();
    } else {
      usage(`unknown option '${a}'`);
    }
  }
  return opt;
}

export function startServer({ port, root }) {
  const rootReal = realpathSync(path.resolve(root));
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(rootReal, '.' + rel);
    // Nothing outside the page's folder, whatever the address says (.., links).
    let real;
    try {
      real = await fs.realpath(file);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
      return;
    }
    const rootWithSep = rootReal.endsWith(path.sep) ? rootReal : rootReal + path.sep;
    const stat = await fs.stat(real).catch(() => null);
    if (!real.startsWith(rootWithSep) || !stat || !stat.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
      return;
    }
    const headers = {
      'Content-Type': types[path.extname(real).toLowerCase()] || 'application/octet-stream',
      'Content-Length': stat.size,
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    };
    // The compressed copy the browser takes, if the build wrote one (it sits beside the file, in
    // the page's folder, so it is as safe to send as the file).
    let send = real;
    const variants = await Promise.all(Object.entries(encodingFiles).map(async ([encoding, ext]) =>
      [encoding, await fs.stat(real + ext).then((s) => (s.isFile() ? s : null), () => null)]));
    if (variants.some(([, s]) => s)) {
      headers.Vary = 'Accept-Encoding';
      const sizes = Object.fromEntries(variants);
      const encoding = acceptedEncodings(req.headers['accept-encoding']).find((e) => sizes[e]);
      if (encoding) {
        send = real + encodingFiles[encoding];
        headers['Content-Encoding'] = encoding;
        headers['Content-Length'] = sizes[encoding].size;
      }
    }
    // A validator of exactly what is sent (the copy, in its encoding), so that the browser checks a
    // file it holds instead of downloading it again (the service worker's install asks that way).
    const sent = send === real ? stat : await fs.stat(send);
    const etag = `"${sent.size.toString(16)}-${Math.floor(sent.mtimeMs).toString(16)}${send === real ? '' : '-' + headers['Content-Encoding']}"`;
    headers.ETag = etag;
    const ifNoneMatch = req.headers['if-none-match'];
    if (ifNoneMatch && ifNoneMatch.split(',').some((t) => t.trim().replace(/^W\//, '') === etag)) {
      delete headers['Content-Length'];
      res.writeHead(304, headers).end();
      return;
    }
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    createReadStream(send).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const opt = parseArgs(process.argv.slice(2));
  fs.access(path.join(opt.root, 'index.html'))
    .catch(() => usage(`no page in ${opt.root} (build it with tools/web-build.sh)`))
    .then(() => startServer(opt))
    .then((server) => {
      console.log(`serving http://127.0.0.1:${server.address().port}/`);
      const stop = () => {
        server.close(() => process.exit(0));
        server.closeAllConnections();  // an open tab's idle connections must not hold up Ctrl+C
      };
      process.on('SIGINT', stop);
      process.on('SIGTERM', stop);
    })
    .catch((e) => {
      console.error(`serve: cannot listen on 127.0.0.1:${opt.port}: ${e.message}`);
      process.exit(1);
    });
}
