#pragma once

namespace qoru::crash {

/// `qoru-crash child KIND prepare|run|check [options]`, in the home that HOME names, reporting one line at a
/// time on standard output:
///
/// - prepare fills a new library and writes its backup, migrates it fully, then says "prepared".
/// - run opens the library, says "ready" and runs steps until it is killed, saying "done N" after each.
///   When the library does not open, it says "unopened REASON" instead.
///   With `--file-limit FRACTION` no file may grow beyond the scenario's limit for that fraction, as on a
///   full disk; the first step that fails says "failed N REASON" and ends the run.
/// - check takes `--done N` and `--failure REASON` from a run, says "problem TEXT" for each thing that is
///   wrong with the library, "in-flight stored|absent|partly|unknown" and then "checked".
int childMain(int argc, char** argv);

}  // namespace qoru::crash
