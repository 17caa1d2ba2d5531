#include "OutputRun.h"

#include "FileCalls.h"
#include "OutputTarget.h"

#include <utility>

namespace render {

std::string TOutputFailure::Message() const {
    const std::string Name = Path == StandardOutputName ? "standard output" : Path;
    return "cannot write " + Name + ": " + Reason;
}

void TOutputRun::Add(std::string Path, TWriter Write) {
    TOutput& Output = Outputs_.emplace_back();
    Output.Path = std::move(Path);
    Output.Write = std::move(Write);
}

std::optional<TOutputFailure> TOutputRun::Write() {
    auto Failure = WriteAndPutInPlace();
    // Every temporary file and every kept old file that is no longer needed goes with its
    // output.
    Outputs_.clear();
    return Failure;
}

std::optional<TOutputFailure> TOutputRun::WriteAndPutInPlace() {
    for (TOutput& Output : Outputs_) {
        if (const auto Failure = Output.File.Open(Output.Path)) {
            return TOutputFailure{Output.Path, *Failure};
        }
    }
    for (TOutput& Output : Outputs_) {
        auto Failure = Output.Write(Output.File.Stream());
        if (!Failure) {
            Failure = Output.File.Finish();
        }
        if (Failure) {
            return TOutputFailure{Output.Path, *Failure};
        }
    }
    return PutInPlace();
}

std::optional<TOutputFailure> TOutputRun::PutInPlace() {
    files::HoldStopSignals();
    std::list<TOutput*> Order;
    auto Failure = ChooseOrder(Order);
    if (!Failure) {
        Failure = Rename(Order);
    }
    for (TOutput& Output : Outputs_) {
        Output.File.Settle();
    }
    files::ReleaseStopSignals();
    return Failure;
}

// Every output but the one renamed last keeps its old file under a second name until the run is
// complete, so that a later failed rename can put it back. Where an old file cannot be kept so
// (on a file system without hard links, say, or another user's file in a shared folder), its
// output is renamed last; where two cannot, the run is refused.
std::optional<TOutputFailure> TOutputRun::ChooseOrder(std::list<TOutput*>& Order) {
    TOutput* Last = nullptr;
    std::size_t Left = Outputs_.size();
    for (TOutput& Output : Outputs_) {
        --Left;
        if (Left == 0 && Last == nullptr) {
            Order.push_back(&Output);
            break;
        }
        if (const auto Failure = Output.File.KeepOld()) {
            if (Last != nullptr) {
                return TOutputFailure{Output.Path, "its old content cannot be kept while another "
                                                   "output is put in place: " +
                                                       *Failure};
            }
            Last = &Output;
            continue;
        }
        Order.push_back(&Output);
    }
    if (Last != nullptr) {
        Order.push_back(Last);
    }
    return std::nullopt;
}

std::optional<TOutputFailure> TOutputRun::Rename(const std::list<TOutput*>& Order) {
    for (auto Next = Order.begin(); Next != Order.end(); ++Next) {
        const auto Failure = (*Next)->File.Commit();
        if (!Failure) {
            continue;
        }
        std::string Reason = *Failure;
        for (auto Done = Order.begin(); Done != Next; ++Done) {
            if (const auto NotUndone = (*Done)->File.Undo()) {
                Reason += "; " + (*Done)->Path + " was replaced and its old content is in " +
                          (*Done)->File.KeptName() + " (" + *NotUndone + ")";
            } else {
                Reason += "; " + (*Done)->Path + " is as it was";
            }
        }
        return TOutputFailure{(*Next)->Path, Reason};
    }
    return std::nullopt;
}

} // namespace render
