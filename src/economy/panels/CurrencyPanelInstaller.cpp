/*
 * Resolves the currency by the ID set on the component and injects the sibling panel from a child
 * container holding that currency.
 */
#include "economy/panels/CurrencyPanelInstaller.h"

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "economy/currency/CurrencyScriptable.h"
#include "economy/flow/KorvelFlowHandler.h"
#include "economy/panels/CurrencyPanelHandler.h"
#include "engine/scene/GameObject.h"

namespace economy {

void CurrencyPanelInstaller::InjectFrom(core::DiContainer& container) {
    auto* panel = GetComponent<CurrencyPanelHandler>();
    if (!panel) return;
    auto currency = container.TryResolve<CurrencyScriptable>(currencyScriptable);
    if (!currency) {
        core::Log::ErrorF("The counter '{}' names the currency {}, which the scene does not have", name(),
                          foundation::ToString(currencyScriptable));
        return;
    }
    // The currency is bound without an ID and only in this child, so several counters under one
    // scene container can each receive a different currency.
    auto context = core::DiContainer::Create(container.shared_from_this());
    context->Bind<CurrencyScriptable>().FromInstance(currency);
    context->Inject(*panel);
}

} // namespace economy
