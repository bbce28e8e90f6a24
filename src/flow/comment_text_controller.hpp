#pragma once
// A small label with one of six fixed remarks, picked anew each time its scene starts.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/ui/ui_fwd.hpp"

class CommentTextController : public eng::Component {
 public:
  eng::TextLabel* commentText = nullptr;
  // Must hold at least six remarks; only the first six are ever shown.
  std::vector<std::string> commentStrs = {
      "アップデート\n見とけよ見とけよ〜!", "他のアプリも↓\n淫ストール",      "友達にもシェア\nあくしろよ（困惑）",
      "Twitter\nオナシャス↓",              "アプリのご依頼は\nTwitterから", "レビュー荒らして\nいいよ。",
  };

 protected:
  void Start() override;
};
