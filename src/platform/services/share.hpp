#pragma once
// The share facility and the link opener. Both keep what was handed to them until it is taken
// (snapshots of the headless runner and of the page's tests).
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// What was asked of a service since the last take, the oldest dropped beyond a few dozen (nobody
// takes them in a player's game).
template <class T>
class HandOverLog {
 public:
  static constexpr std::size_t kKept = 64;
  void Add(T item) {
    if (items_.size() == kKept) items_.erase(items_.begin());
    items_.push_back(std::move(item));
  }
  std::vector<T> Take() { return std::exchange(items_, {}); }

 private:
  std::vector<T> items_;
};

// The notices that a share facility shows, as a phone's system does.
inline constexpr const char* kScreenshotSavedNotice = "スクショを保存しました";
inline constexpr const char* kTextCopiedNotice = "クリップボードにコピーしました";

class ShareFacility {
 public:
  struct Handed {
    enum class Kind { Text, Image } kind;
    std::string text;  // the text, or the image's message
    std::string subject;
    std::string imagePath;
    std::string url;  // a link carried beside the text (a share sheet's own link field)
  };

  virtual ~ShareFacility() = default;
  // url, when given, goes with the text as the share's link, so that the text stays as it is.
  void ShareText(const std::string& text, const std::string& subject, const std::string& url = {}) {
    handed_.Add({Handed::Kind::Text, text, subject, {}, url});
    DoShareText(text, subject, url);
  }
  void ShareImage(const std::string& path, const std::string& message, const std::string& subject,
                  const std::string& url = {}) {
    handed_.Add({Handed::Kind::Image, message, subject, path, url});
    DoShareImage(path, message, subject, url);
  }
  // A text with its link where only one text can go (a clipboard): the link on a line of its own.
  static std::string WithUrl(const std::string& text, const std::string& url) {
    if (url.empty()) return text;
    return text + (text.empty() || text.back() == '\n' ? "" : "\n") + url;
  }
  // Saves a screenshot of the frame as drawn under fileName in the game's data folder; returns its path.
  virtual std::string SaveScreenshot(const std::string& fileName) = 0;
  // The shares handed over since the previous call.
  std::vector<Handed> TakeHandedOver() { return handed_.Take(); }

 protected:
  virtual void DoShareText(const std::string& text, const std::string& subject, const std::string& url) = 0;
  virtual void DoShareImage(const std::string& path, const std::string& message, const std::string& subject,
                            const std::string& url) = 0;

 private:
  HandOverLog<Handed> handed_;
};

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Opens an http or https link in the system's browser; any other link is refused and logged.
  bool Open(const std::string& url) {
    const bool ok = DoOpen(url);
    if (ok) opened_.Add(url);
    return ok;
  }
  // The links opened since the previous call.
  std::vector<std::string> TakeOpened() { return opened_.Take(); }

 protected:
  virtual bool DoOpen(const std::string& url) = 0;

 private:
  HandOverLog<std::string> opened_;
};

}  // namespace eng
