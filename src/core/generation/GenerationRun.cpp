#include "core/generation/GenerationRun.h"

#include "core/generation/HeadlessHost.h"

namespace pellumo::core {

RunSummary GenerationRun::run(const GeneratorRequest& request) {
    return m_host.run(SheetRequest::of(request, m_advice, m_words, m_stallLimit), m_rng).summary;
}

} // namespace pellumo::core
