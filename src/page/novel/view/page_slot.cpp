/*
 * Stores a page view's content and pose, and signals only when the new value differs from the old.
 */
#include "page/novel/view/page_slot.h"

namespace qoru {

void PageSlot::setPage(const std::optional<PageFlow::Page>& page) {
    if (std::exchange(page_, page) != page) emit pageChanged();
}

void PageSlot::setPose(Pose pose) {
    pose.shown = pose.shown && hasPage();
    if (std::exchange(pose_, pose) != pose) emit poseChanged();
}

}  // namespace qoru
