// A recording window host and paint surface, and a small plot state that scales and records.
#pragma once

#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/render/autoscale.h"
#include "plot/window/core/ClientWndProc.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Records every call as a word, in order; invalidations are counted apart.
class FakeHost : public WindowHost {
  public:
    std::vector<std::string> calls;
    int invalidations = 0;

    void invalidate() override { ++invalidations; }
    void postQuit() override { calls.push_back("quit"); }
    void showAbout(const char* title) override { calls.push_back(std::string("about:") + title); }
    void showHelp() override { calls.push_back("help"); }
    void selectAnotherFile() override { calls.push_back("selectAnotherFile"); }
    void CopyMetafile(const Recording&) override { calls.push_back("CopyMetafile"); }
    void saveMetafileAs(ClientWndProc&) override { calls.push_back("saveMetafileAs"); }
    void saveModifiedData(bool transposed) override {
        calls.push_back(transposed ? "saveTransposed" : "saveData");
    }
    void runAnnotateDialog() override { calls.push_back("annotate"); }
    void runModifyDialog() override { calls.push_back("modify"); }
    void reloadFile() override { calls.push_back("reload"); }
    void toggleReloadOnChange() override { calls.push_back("reloadOnChange"); }
};

class FakeSurface final : public PaintSurface {
  public:
    std::vector<RECTL> fills;
    int plays = 0;
    long transform_x = 0, transform_y = 0;
    long result = 1;         // what the playback returns
    std::uint32_t error = 0; // and the error it reports

    void fillWhite(const RECTL& rect) override { fills.push_back(rect); }
    long playMetaFile(const Recording&, long tx, long ty, std::uint32_t& errorid) override {
        ++plays;
        transform_x = tx;
        transform_y = ty;
        errorid = error;
        return result;
    }
};

// Two sets of positive values, so that every axis kind scales.
inline std::unique_ptr<PlotState> smallPlot() {
    auto state = std::make_unique<PlotState>();
    state->nsets = 2;
    for (int s = 0; s < 2; ++s) {
        plotdata& set = state->dat[s];
        set.npoints = 4;
        for (int i = 0; i < 4; ++i) {
            set.x[i] = float(i + 1);
            set.y[i] = float((i + 1) * (s + 2));
        }
    }
    std::strcpy(state->label[0], "Time");
    std::strcpy(state->label[1], "Volts");
    std::strcpy(state->label[2], "Run");
    std::strcpy(state->szTitle, "ORBINAX/2  for OS/2  v1.2");
    RecordingSink messages;
    autoscale(*state, messages);
    return state;
}
