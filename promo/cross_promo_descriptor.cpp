/*
 * Binds the fields of the two descriptor structs to string names for the registry; the compiler
 * does not check those strings against the members.
 */
#include "promo/cross_promo_descriptor.h"

#include "platform/core/registry.h"

namespace pk {

void AppItem::describe(StructBuilder<AppItem>& b) {
  b.field("AppTitle", &AppItem::AppTitle)
      .field("IconUrl", &AppItem::IconUrl)
      .field("Id", &AppItem::Id);
}

void CrossPromoDescriptor::describe(StructBuilder<CrossPromoDescriptor>& b) {
  b.field("AppsCount", &CrossPromoDescriptor::AppsCount)
      .field("Version", &CrossPromoDescriptor::Version)
      .field("Items", &CrossPromoDescriptor::Items);
}

}  // namespace pk
