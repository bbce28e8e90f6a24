#pragma once
// The stores, declared only: for a header that names them by pointer or reference.
namespace eng {

class AssetLibrary;
class AssetReader;
class FileIO;
class ProgressStore;
class ResourceStore;

}  // namespace eng
