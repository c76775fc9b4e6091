#include "sim/visio/visio_state.h"

#include <algorithm>

#include "sim/visio/names.h"

namespace cabledraw::sim::visio {

std::shared_ptr<const Master> Document::findMaster(std::string_view masterName) const {
    for (const auto& master : masters)
        if (master->name == masterName) return master;
    return nullptr;
}

std::shared_ptr<const Master> VisioState::findMaster(std::string_view masterName) const {
    for (const auto& document : documents)
        if (auto master = document->findMaster(masterName)) return master;
    return nullptr;
}

std::shared_ptr<Document> VisioState::findDocument(std::string_view documentName) const {
    for (const auto& document : documents)
        if (sameName(document->name, documentName)) return document;
    return nullptr;
}

bool VisioState::isOpen(const Document& document) const {
    return std::any_of(documents.begin(), documents.end(), [&](const auto& open) { return open.get() == &document; });
}

void VisioState::activate(std::shared_ptr<Document> drawing) {
    if (drawing == activeDocument) return;
    if (activeDocument) activeDocument->shownPage = activePage;
    activeDocument = std::move(drawing);
    activePage = !activeDocument ? nullptr : activeDocument->shownPage ? activeDocument->shownPage
                                                                       : activeDocument->pages.front();
    selection.clear();
}

void VisioState::close(const std::shared_ptr<Document>& document) {
    std::erase(documents, document);
    if (document != activeDocument) return;
    activeDocument = nullptr;
    activePage = nullptr;
    selection.clear();
    for (auto it = documents.rbegin(); it != documents.rend(); ++it)
        if ((*it)->kind == Document::Kind::Drawing) {
            activate(*it);
            return;
        }
}

}  // namespace cabledraw::sim::visio
