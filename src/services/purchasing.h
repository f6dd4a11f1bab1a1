// The in-app purchasing service as the store screen uses it: products by identifier, their
// availability, starting a purchase, and the answers the service calls back with. No store
// exists offline; a platform build supplies one.
#pragma once
#include <string>
#include <vector>

namespace sl {

struct ProductDefinition {
  std::string id;
  std::string storeSpecificId;
};

struct Product {
  ProductDefinition definition;
  bool availableToPurchase = false;
};

class IStoreController {
 public:
  virtual ~IStoreController() = default;
  virtual const Product* WithID(const std::string& productId) const = 0;
  virtual void InitiatePurchase(const Product& product) = 0;
};

class IExtensionProvider {
 public:
  virtual ~IExtensionProvider() = default;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};
const char* ReasonName(InitializationFailureReason r);
const char* ReasonName(PurchaseFailureReason r);

struct PurchaseEventArgs {
  Product purchasedProduct;
};

// Complete: the service may forget the purchase. Pending: it keeps it and offers it again.
enum class PurchaseProcessingResult { Complete, Pending };

}  // namespace sl
