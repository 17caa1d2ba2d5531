#pragma once

#include "OutputFile.h"

#include <cstdio>
#include <functional>
#include <list>
#include <optional>
#include <string>

namespace render {

// Why an output of a run was not written: the output as named, and the reason in words.
struct TOutputFailure {
    std::string Path;
    std::string Reason;
    // "cannot write NAME: REASON" in one line; standard output is named so.
    std::string Message() const;
};

// The outputs of one run, written so that the run replaces all of them or none: every output is
// opened first, then each is written and finished, and only then are they put in place, one
// rename each, with no stop signal in between. Should a rename fail, the outputs renamed before
// it get their old content back (or go again, where they replaced nothing).
class TOutputRun {
  public:
    // Writes an output's content into File; the reason on a fault.
    using TWriter = std::function<std::optional<std::string>(std::FILE* File)>;

    // One more output: Path as the user gave it, and what goes into it.
    void Add(std::string Path, TWriter Write);
    bool Empty() const { return Outputs_.empty(); }

    // Writes every output and puts them in place, once: the run is over afterwards. The first
    // failure, after which every file named is as it was (a direct output may hold part of its
    // content).
    std::optional<TOutputFailure> Write();

  private:
    struct TOutput {
        std::string Path;
        TWriter Write;
        TOutputFile File;
    };

    std::optional<TOutputFailure> WriteAndPutInPlace();
    std::optional<TOutputFailure> PutInPlace();
    std::optional<TOutputFailure> ChooseOrder(std::list<TOutput*>& Order);
    static std::optional<TOutputFailure> Rename(const std::list<TOutput*>& Order);

    // A list, as an output file stays where it was made.
    std::list<TOutput> Outputs_;
};

} // namespace render
