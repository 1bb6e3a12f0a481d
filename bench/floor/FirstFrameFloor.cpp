// FirstFrameFloor.cpp
// The floor of the start-up that does the game's work: SDL's video, the fonts and pictures of the game's
// first frame loaded and that frame (record_first_frame's record, see bench/support/RecordedFrame.h)
// drawn and presented once, headless, or with --windowed in a shown window on the display's renderer.
// With --first-frame-file FILE it reports its presented frame as the game does.
#include "bench/floor/FirstFrameReport.h"
#include "bench/floor/FrameReplay.h"

#include <cstdio>
#include <string>

int main(int argc, char* argv[])
{
    const Floor::StartOptions options = Floor::ParseStartOptions(argc, argv);
    const std::filesystem::path folder = std::filesystem::path(WORDFRAME_RECORDED_FRAMES) / "first-frame";
    const nlohmann::json record = Floor::ReadRecord(folder);
    if (record.is_null())
    {
        std::fputs("no recorded first frame: bench/support/record_first_frame records it\n", stderr);
        return 1;
    }
    Floor::Screen screen(record["width"], record["height"], options.Windowed);
    const Floor::RecordedFrame frame(screen, folder, record);
    if (!frame.Ready())
        return 1;
    frame.Draw();
    Floor::ReportFirstFrame(options.ReportFile);
    return 0;
}
