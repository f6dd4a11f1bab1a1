// Serves a folder (the browser build) as a static site: `node serve.mjs DIR [--host H]
// [--port P]`. Port 0 picks a free one. Prints the address to open (with HOST=0.0.0.0, the
// machine's network address, for a phone on the same network). Answers gzip when asked.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { networkInterfaces } from "node:os";
import { extname, join, normalize, resolve, sep } from "node:path";
import { createGzip } from "node:zlib";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const root = resolve(args.find((a, i) => !a.startsWith("--") && !args[i - 1]?.startsWith("--")) ?? "build/web");
const host = option("--host", "127.0.0.1");
const port = Number(option("--port", "8080"));

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".png": "image/png",
};

try {
  statSync(join(root, "index.html"));
} catch {
  console.error(`serve-web: ${root}/index.html is missing: run make web first`);
  process.exit(2);
}

const server = createServer((req, res) => {
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, "http://x").pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (path.endsWith("/")) path += "index.html";
  const file = normalize(join(root, path));
  // Nothing outside the folder is served, whatever the path says.
  if (file !== root && !file.startsWith(root + sep)) {
    res.writeHead(403).end();
    return;
  }
  let info;
  try {
    info = statSync(file);
  } catch {
    info = null;
  }
  if (!info || !info.isFile()) {
    res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    return;
  }
  const headers = { "Content-Type": types[extname(file)] ?? "application/octet-stream",
                    "Cache-Control": "no-cache" };
  const gzip = /\bgzip\b/.test(req.headers["accept-encoding"] ?? "") && extname(file) !== ".png";
  if (gzip) headers["Content-Encoding"] = "gzip";
  else headers["Content-Length"] = info.size;
  res.writeHead(200, headers);
  if (req.method === "HEAD") {
    res.end();
    return;
  }
  const body = createReadStream(file);
  (gzip ? body.pipe(createGzip()) : body).pipe(res);
});

server.on("error", (e) => {
  console.error(`serve-web: cannot listen on ${host}:${port} (${e.code ?? e.message})`);
  process.exit(2);
});
server.listen(port, host, () => {
  const bound = server.address().port;
  const shown = [];
  if (host === "0.0.0.0" || host === "::") {
    for (const list of Object.values(networkInterfaces()))
      for (const a of list ?? []) if (a.family === "IPv4" && !a.internal) shown.push(a.address);
    if (!shown.length) shown.push("127.0.0.1");
  } else {
    shown.push(host);
  }
  for (const a of shown) console.log(`serving ${root} at http://${a}:${bound}/`);
  if (process.send) process.send({ port: bound });
});
