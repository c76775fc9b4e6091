/*
 * Holds the identifier strings of a Visio package as inline constants, so several source files can
 * include them. They are names to be matched letter for letter, not addresses to fetch.
 */
#pragma once
// The names a drawing package uses: its XML namespace, its parts'
// relationship and content types.

namespace cabledraw::sim::vsdx {

inline constexpr const char* kVisioNamespace = "http://schemas.microsoft.com/office/visio/2012/main";
// The namespace of the r:id attributes by which XML inside a part refers to a relationship; the
// relationship types below are separate names.
inline constexpr const char* kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Types of the links between parts: package to document, document to its pages and masters lists,
// and from those to a single page or master.
inline constexpr const char* kDocumentRelationship = "http://schemas.microsoft.com/visio/2010/relationships/document";
inline constexpr const char* kPagesRelationship = "http://schemas.microsoft.com/visio/2010/relationships/pages";
inline constexpr const char* kPageRelationship = "http://schemas.microsoft.com/visio/2010/relationships/page";
inline constexpr const char* kMastersRelationship = "http://schemas.microsoft.com/visio/2010/relationships/masters";
inline constexpr const char* kMasterRelationship = "http://schemas.microsoft.com/visio/2010/relationships/master";

// The main part's content type tells the package kinds apart, one for each PackageKind.
inline constexpr const char* kDrawingType = "application/vnd.ms-visio.drawing.main+xml";
inline constexpr const char* kStencilType = "application/vnd.ms-visio.stencil.main+xml";
inline constexpr const char* kTemplateType = "application/vnd.ms-visio.template.main+xml";
inline constexpr const char* kPagesType = "application/vnd.ms-visio.pages+xml";
inline constexpr const char* kPageType = "application/vnd.ms-visio.page+xml";
inline constexpr const char* kMastersType = "application/vnd.ms-visio.masters+xml";
inline constexpr const char* kMasterType = "application/vnd.ms-visio.master+xml";

// The shape data our pasted blocks carry: where their cells came from.
inline constexpr const char* kLinkWorkbook = "LinkWorkbook";
inline constexpr const char* kLinkSheet = "LinkSheet";
inline constexpr const char* kLinkRange = "LinkRange";

}  // namespace cabledraw::sim::vsdx
