// The program runs in a worker thread of node's, and node's main thread
// waits for it. The program's code holds its thread for the whole job, so
// only another thread can take a signal meanwhile: the main thread takes
// each signal that ends a POSIX program, removes the temporary file the job
// is writing, and then ends node by that same signal, as the native
// program's handlers do. A normal end is the worker's: its exit code
// becomes node's.
//
// Between the two threads, a SharedArrayBuffer: eight 32-bit slots, then
// the temporary file's name in UTF-8 (as the program's file calls give it
// to node), set by the program's guard while the file exists.
//   [0] the name's length in bytes, 0 when no temporary file is kept
//   [1] 1 while the key read at the pause holds the terminal in raw mode
//   [2] set by the main thread when the program is to end: the key read
//       gives the terminal its modes back and waits for the end
//   [3] never set: a wait on it is a sleep
//   [4] counts the times node was continued after a stop: the key read
//       that stops node on Ctrl-Z waits for it before it takes raw mode
//       again, as a stop sent to node takes effect in the worker a moment
//       after it is sent
if (require('worker_threads').isMainThread) {
  dolmetRunInWorker();
  return; // a top-level return ends the script here: the code below is the worker's
}

function dolmetRunInWorker() {
  var threads = require('worker_threads');
  var fs = require('fs');
  var signals = require('os').constants.signals;
  var shared = new SharedArrayBuffer(32 + 65536);
  var slots = new Int32Array(shared, 0, 8);
  var worker = new threads.Worker(__filename, {argv: process.argv.slice(2), workerData: shared});

  // Those whose default action ends a POSIX program and that node lets a
  // program take; not SIGPIPE, which node ignores (a report pipe without
  // a reader is a write error to the program), nor the real-time ones,
  // which node does not name.
  var ending = ['SIGHUP', 'SIGINT', 'SIGQUIT', 'SIGTERM', 'SIGABRT', 'SIGALRM', 'SIGUSR1',
                'SIGUSR2', 'SIGVTALRM', 'SIGPROF', 'SIGXCPU', 'SIGIO', 'SIGPWR', 'SIGSTKFLT'];
  var end = function (name) {
    Atomics.store(slots, 2, 1);
    if (Atomics.load(slots, 1) == 1) {
      Atomics.notify(slots, 2);
      Atomics.wait(slots, 1, 1, 1000);
    }
    var length = Atomics.load(slots, 0);
    if (length > 0) {
      try {
        fs.unlinkSync(Buffer.from(new Uint8Array(shared, 32, length)).toString());
      } catch (e) {
      }
    }
    // With no listener left node gives the signal its default action back.
    process.removeAllListeners(name);
    process.kill(process.pid, name);
  };
  process.on('SIGCONT', function () {
    Atomics.add(slots, 4, 1);
    Atomics.notify(slots, 4);
  });
  ending.forEach(function (name) {
    if (signals[name] !== undefined)
      process.on(name, end);
  });

  worker.on('error', function (e) {
    fs.writeSync(2, String(e && e.stack || e) + '\n');
  });
  worker.on('exit', function (code) {
    process.exit(code);
  });
}
