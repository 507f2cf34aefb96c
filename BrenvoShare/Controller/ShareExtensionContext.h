#pragma once

#include "Platform/Base/CocoaError.h"

#include <any>
#include <vector>

namespace BrenvoShare {

// The request that started the share extension: the items handed over and the two ways to end
// it. The program's own context ends the process; tests record what happened.
class ShareExtensionContext
{
public:
    virtual ~ShareExtensionContext() = default;

    // The items handed over, as the platform hands them: normally Platform::ExtensionItem values,
    // but nothing guarantees that every element is one.
    virtual std::vector<std::any> inputItems() const = 0;

    // Every shared item has been read: from here on the extension needs only its inbox. The
    // program's own context confines the process here; by default nothing happens.
    virtual void itemsLoaded() {}

    // The request is done: the import was stored.
    virtual void completeRequest() = 0;

    // The request was given up; `error` says why (userCancelled for Cancel).
    virtual void cancelRequest(const Platform::CocoaError& error) = 0;
};

} // namespace BrenvoShare
