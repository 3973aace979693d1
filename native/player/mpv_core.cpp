#include "player/mpv_core.h"

#include <clocale>
#include <stdexcept>
#include <vector>

namespace qoru {
namespace {

using Option = std::pair<const char*, const char*>;

constexpr Option kOptions[] = {
    {"config", "no"},
    {"load-scripts", "no"},
    {"autoload-files", "no"},
    {"sid", "no"},
    {"osd-level", "0"},
    {"pause", "yes"},
    {"vo", "libmpv"},
    {"profile", "sw-fast"},
    // The renderer draws no rotation, so frames are turned afterwards.
    {"video-rotate", "no"},
    {"audio-client-name", "Qoru"},
    {"audio-fallback-to-null", "yes"},
    {"tls-verify", "yes"},
    {"network-timeout", "15"},
    {"demuxer-max-bytes", "64MiB"},
    {"demuxer-max-back-bytes", "16MiB"},
    // One demuxer, so that one list says what a playlist may lead to. Sites give segments any extension.
    {"demuxer", "lavf"},
    {"audio-demuxer", "lavf"},
    {"demuxer-lavf-o", "protocol_whitelist=[http,https,httpproxy,tcp,tls,udp,rtp,crypto,data],extension_picky=0"},
};

/// The scripts that are built into libmpv. A build without Lua lacks their switches.
constexpr const char* kBuiltInScripts[] = {"osc", "ytdl", "load-stats-overlay", "load-osd-console",
                                           "load-auto-profiles"};

/// As a list, because the text form would split a value at its commas.
void setList(mpv_handle* core, const char* name, QByteArrayList values) {
    std::vector<mpv_node> nodes;
    for (QByteArray& value : values) nodes.push_back({.u = {.string = value.data()}, .format = MPV_FORMAT_STRING});
    mpv_node_list list{.num = int(nodes.size()), .values = nodes.data()};
    mpv_node node{.u = {.list = &list}, .format = MPV_FORMAT_NODE_ARRAY};
    checkStatus(mpv_set_option(core, name, MPV_FORMAT_NODE, &node));
}

}  // namespace

void checkStatus(int status) {
    if (status < 0) throw std::runtime_error(mpv_error_string(status));
}

MpvCore createCore(const StreamRequest& request) {
    // libmpv refuses to start under any other.
    std::setlocale(LC_NUMERIC, "C");
    MpvCore core(mpv_create(), mpv_terminate_destroy);
    if (!core) checkStatus(MPV_ERROR_NOMEM);

    for (const auto& [name, value] : kOptions) checkStatus(mpv_set_option_string(core.get(), name, value));
    for (const char* script : kBuiltInScripts) mpv_set_option_string(core.get(), script, "no");
    if (!request.video) checkStatus(mpv_set_option_string(core.get(), "vid", "no"));
    if (request.nullAudio) checkStatus(mpv_set_option_string(core.get(), "ao", "null"));
    if (!request.audioUrl.isEmpty()) setList(core.get(), "audio-files", {request.audioUrl.toUtf8()});
    setList(core.get(), "http-header-fields", request.headers);
    checkStatus(mpv_initialize(core.get()));
    return core;
}

}  // namespace qoru
