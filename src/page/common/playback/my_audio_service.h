#pragma once

#include <QCoro/QCoroTask>

namespace qoru {

class MyAudioPlayerHandlerWindows;
struct SearchItem;

/// The audio that plays behind the pages. It costs nothing until something is played.
class MyAudioService {
public:
    MyAudioService() = delete;

    /// The one handler of the run, made when it is first asked for.
    static MyAudioPlayerHandlerWindows& audioHandler();

    /// Whether this item, or another copy of it, is playing now.
    static bool isPlaying(const SearchItem& item);

    /// Ends when the position is saved. It has to be called before the database closes.
    static QCoro::Task<> stop();
};

}  // namespace qoru
