#pragma once
// The engine's services, declared only: for a header that names them by pointer or reference.
namespace eng {

class LinkOpener;
class MediatedAds;
class MobileServices;
class Notices;
class Overlay;
class RotatePanel;
class Settings;
class ShareFacility;
class Tweens;
class VideoAds;

}  // namespace eng
