// Writes the built page's files compressed beside them (FILE.br and FILE.gz, each only where it is
// smaller), once at build time, so that a server sends them as they are: the local server
// (web/serve.mjs) picks one by the browser's Accept-Encoding. Pictures (PNG) are compressed already
// and are left alone.
//   node web/compress.mjs OUTDIR
import { readFileSync, readdirSync, statSync, unlinkSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

export const COMPRESSED = ['.br', '.gz'];
const worthIt = new Set(['.html', '.js', '.mjs', '.wasm', '.json', '.webmanifest', '.css', '.svg']);

function walk(dir) {
  return readdirSync(dir).sort().flatMap((name) => {
    const p = path.join(dir, name);
    return statSync(p).isDirectory() ? walk(p) : [p];
  });
}

export function compressFolder(out) {
  let files = walk(out);
  // What an earlier build left: its originals may have changed since.
  for (const f of files.filter((f) => COMPRESSED.includes(path.extname(f)))) unlinkSync(f);
  files = files.filter((f) => !COMPRESSED.includes(path.extname(f)) && worthIt.has(path.extname(f)));
  const written = [];
  for (const f of files) {
    const data = readFileSync(f);
    const text = path.extname(f) !== '.wasm';
    const br = brotliCompressSync(data, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_MODE]: text ? constants.BROTLI_MODE_TEXT : constants.BROTLI_MODE_GENERIC,
        [constants.BROTLI_PARAM_SIZE_HINT]: data.length,
      },
    });
    const gz = gzipSync(data, { level: 9 });
    for (const [ext, bytes] of [['.br', br], ['.gz', gz]]) {
      if (bytes.length >= data.length) continue;
      writeFileSync(f + ext, bytes);
      written.push(path.relative(out, f + ext));
    }
  }
  return written;
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  const out = process.argv[2];
  if (!out) {
    console.error('usage: node web/compress.mjs OUTDIR');
    process.exit(2);
  }
  console.log(`compressed: ${compressFolder(out).length} files`);
}
