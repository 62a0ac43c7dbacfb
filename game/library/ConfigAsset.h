#pragma once
// Base of the configuration assets that ConfigLibrary registers by type (the catalogue, the shop
// list...). Assets are authored data, shared by whoever reads them, so they travel as
// std::shared_ptr<const ...> or std::shared_ptr<...>; the base only makes the run-time type known.
namespace VeskLibrary {

class ConfigAsset {
  public:
    virtual ~ConfigAsset() = default;

  protected:
    ConfigAsset() = default;
    ConfigAsset(const ConfigAsset&) = default;
    ConfigAsset& operator=(const ConfigAsset&) = default;
};

}  // namespace VeskLibrary
