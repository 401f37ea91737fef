// The page's worker: runs the program's module, one job per message, off the
// page's thread. Each job gets a folder of its own in the module's memory:
// in it the job's names, report and outcome, and the folder the job runs in,
// holding the worksheet under the name the command line reads and, after
// the job, the target. The folder is removed when the result is posted.
//
// Messages in: {type: "job", id, edition: "en" | "fr", args, name, bytes}
//   (args: the option word, then the range when the word asks for one).
// Messages out: {type: "ready"}, {type: "broken", error},
//   {type: "progress", id, percent},
//   {type: "result", id, status, outcome, report, target: {name, bytes} | null, error}.
"use strict";

importScripts("dolmet-web.js");

let current = 0; // the id of the job running
let module = null;

function start() {
  return DolmetModule({
    onProgress: (percent) => postMessage({ type: "progress", id: current, percent }),
    print: () => {},
    printErr: () => {},
  });
}

// C strings for the module's arguments, freed by the caller.
function cString(m, text) {
  const size = m.lengthBytesUTF8(text) + 1;
  const pointer = m._malloc(size);
  m.stringToUTF8(text, pointer, size);
  return pointer;
}

function removeTree(FS, path) {
  for (const entry of FS.readdir(path)) {
    if (entry === "." || entry === "..") continue;
    const child = path + "/" + entry;
    if (FS.isDir(FS.lstat(child).mode)) removeTree(FS, child);
    else FS.unlink(child);
  }
  FS.rmdir(path);
}

function run(m, job) {
  const FS = m.FS;
  const folder = "/jobs/" + job.id;
  const sheets = folder + "/sheets";
  const allocated = [];
  const string = (text) => {
    const pointer = cString(m, text);
    allocated.push(pointer);
    return pointer;
  };
  try {
    FS.mkdir(folder);
    FS.mkdir(sheets);
    const namesPath = folder + "/names";
    m._dolmet_web_names(string(job.name), string(namesPath));
    const utf8 = new TextDecoder();
    const [sourceName, targetName] = utf8.decode(FS.readFile(namesPath)).split("\0");
    // The worksheet's bytes were handed over to the worker: the file takes them.
    FS.writeFile(sheets + "/" + sourceName, new Uint8Array(job.bytes), { canOwn: true });
    job.bytes = null;

    const args = [...job.args, sourceName, targetName];
    const argv = m._malloc(4 * args.length);
    allocated.push(argv);
    args.forEach((arg, i) => m.setValue(argv + 4 * i, string(arg), "i32"));
    const reportPath = folder + "/report";
    const outcomePath = folder + "/outcome";
    FS.chdir(sheets);
    current = job.id;
    const status = m._dolmet_web_job(
      job.edition === "fr" ? 1 : 0,
      args.length,
      argv,
      string(reportPath),
      string(outcomePath)
    );
    FS.chdir("/");
    const report = utf8.decode(FS.readFile(reportPath));
    const outcome = utf8.decode(FS.readFile(outcomePath));
    let target = null;
    if (status === 0) target = { name: targetName, bytes: FS.readFile(sheets + "/" + targetName) };
    return { type: "result", id: job.id, status, outcome, report, target };
  } finally {
    for (const pointer of allocated) m._free(pointer);
    try {
      FS.chdir("/");
      removeTree(FS, folder);
    } catch (error) {
      // The folder was never made.
    }
  }
}

let queue = Promise.resolve();

function loadModule() {
  return start().then((m) => {
    m.FS.mkdir("/jobs");
    module = m;
    return m;
  });
}

queue = queue.then(loadModule).then(
  () => postMessage({ type: "ready" }),
  (error) => postMessage({ type: "broken", error: String(error) })
);

onmessage = (event) => {
  const job = event.data;
  if (job.type !== "job") return;
  queue = queue.then(async () => {
    let result;
    try {
      if (module === null) await loadModule();
      result = run(module, job);
    } catch (error) {
      // The module stopped (out of memory, say): what it held is lost, and
      // the next job starts a new one.
      module = null;
      result = {
        type: "result",
        id: job.id,
        status: -1,
        outcome: "",
        report: "",
        target: null,
        error: String(error && error.message ? error.message : error),
      };
    }
    postMessage(result, result.target ? [result.target.bytes.buffer] : []);
  });
};
