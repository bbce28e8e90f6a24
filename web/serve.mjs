// Serves the built page (build/web/out) on 127.0.0.1: a small static server with the right types
// (WebAssembly must come as application/wasm). Only files inside the folder are served.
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
    res.writeHead(200, {
      'Content-Type': types[path.extname(real).toLowerCase()] || 'application/octet-stream',
      'Content-Length': stat.size,
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    });
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    createReadStream(real).pipe(res);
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
