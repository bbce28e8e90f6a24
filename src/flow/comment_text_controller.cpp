#include "flow/comment_text_controller.hpp"

#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/text_label.hpp"

void CommentTextController::Start() {
  // The bound is six whatever the list holds.
  const int r = random().Range(0, 6);
  const auto index = static_cast<std::size_t>(r);
  if (index >= commentStrs.size()) {
    // A list shorter than six is a set-up fault: say so and leave the label as it is.
    log().Error("CommentTextController on " + gameObject()->name() + ": commentStrs holds " +
                std::to_string(commentStrs.size()) + " texts; it needs at least six");
    return;
  }
  if (commentText) commentText->text = commentStrs[index];
}
